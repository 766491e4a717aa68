#include "recorder/record_signals.hpp"

#include "host/stop_signals.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace recorder {

namespace {

// Ended by unwinding, as the demos' runs are (host/stop_signals.hpp): the
// run stops at its next picture.
using host::ExitStatusForSignal;
using host::StoppingSignals;
// Ended at once, by the signal, once the pending output is gone.
constexpr std::array<int, 17> FatalSignals{SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                                           SIGSEGV,   SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ,
                                           SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

struct CleanupSlot
{
    std::atomic<bool> taken{false};
    std::atomic<bool> ready{false};
    SignalCleanup::Kind kind = SignalCleanup::Kind::File;
    char path[PATH_MAX] = {};
    const std::atomic<unsigned>* count = nullptr;
    bool remove_folder = false;
    std::span<const char* const> names;
};

// A folder of pictures, a pending file inside another pending folder, an
// index: a handful at most.
std::array<CleanupSlot, 4> Slots;
constexpr int FolderRemovalAttempts = 1000;
std::atomic<pid_t> Encoder{0};
emulator::StopRequest* Stop = nullptr;
std::array<struct sigaction, StoppingSignals.size() + FatalSignals.size()> Previous{};

static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "read in signal handlers");

// `folder` + "/" + `name` into `out`; false when it does not fit.
bool Join(const char* folder, const char* name, char (&out)[PATH_MAX])
{
    const size_t folder_length = std::strlen(folder);
    const size_t name_length = std::strlen(name);
    if (folder_length + 1 + name_length + 1 > sizeof out) {
        return false;
    }
    std::memcpy(out, folder, folder_length);
    out[folder_length] = '/';
    std::memcpy(out + folder_length + 1, name, name_length + 1);
    return true;
}

void RemoveNumberedFiles(const CleanupSlot& slot)
{
    char path[PATH_MAX];
    char name[16];
    unsigned removed = 0;
    // The encoding thread goes on writing pictures while this runs: once
    // the folder is gone it can write no more, so the pictures are removed
    // until it goes.
    for (int attempt = 0; attempt < FolderRemovalAttempts; ++attempt) {
        const unsigned count =
            slot.count != nullptr ? slot.count->load(std::memory_order_acquire) : 0;
        for (unsigned number = removed + 1; number <= count; ++number) {
            if (Join(slot.path, FormatPictureName(number, name), path)) {
                unlink(path);
            }
        }
        // The last one counted may have been created only since.
        removed = count > 0 ? count - 1 : 0;
        if (!slot.remove_folder) {
            return; // the output folder: an index there is not this recording's yet
        }
        if (Join(slot.path, IndexFileName, path)) {
            unlink(path);
        }
        if (rmdir(slot.path) == 0 || errno != ENOTEMPTY) {
            return;
        }
    }
}

void RemoveNamedFiles(const CleanupSlot& slot)
{
    char path[PATH_MAX];
    for (const char* name : slot.names) {
        if (Join(slot.path, name, path)) {
            unlink(path);
        }
    }
    rmdir(slot.path);
}

// Async-signal-safe: kill, waitpid, unlink and rmdir only.
void RemovePendingOutput()
{
    const pid_t encoder = Encoder.exchange(0);
    if (encoder > 0) {
        // Ended and waited for first, so that it writes nothing after.
        kill(encoder, SIGKILL);
        waitpid(encoder, nullptr, 0);
    }
    for (const CleanupSlot& slot : Slots) {
        if (!slot.ready.load(std::memory_order_acquire)) {
            continue;
        }
        if (slot.kind == SignalCleanup::Kind::File) {
            unlink(slot.path);
        } else if (slot.kind == SignalCleanup::Kind::NamedFiles) {
            RemoveNamedFiles(slot);
        } else {
            RemoveNumberedFiles(slot);
        }
    }
}

extern "C" void AskRecordToStop(int signal_number)
{
    const int saved = errno;
    Stop->Request(ExitStatusForSignal + signal_number);
    // An encoder still finishing its file ends now; its failure is then
    // reported as the interruption it is.
    if (const pid_t encoder = Encoder.load(); encoder > 0) {
        kill(encoder, SIGTERM);
    }
    errno = saved;
}

extern "C" void CleanUpAndDie(int signal_number)
{
    RemovePendingOutput();
    // The handler was reset to the default on entry: the signal, raised
    // again, ends the process once this handler returns.
    raise(signal_number);
}

void Install(int signal_number, void (*handler)(int), int flags, struct sigaction& previous)
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    if (sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
        sigaction(signal_number, &action, nullptr);
    }
}

} // namespace

RecordSignals::RecordSignals(emulator::StopRequest& stop)
{
    Stop = &stop;
    size_t at = 0;
    for (const int signal_number : StoppingSignals) {
        Install(signal_number, AskRecordToStop, SA_RESTART, Previous[at++]);
    }
    for (const int signal_number : FatalSignals) {
        Install(signal_number, CleanUpAndDie, SA_RESETHAND, Previous[at++]);
    }
}

RecordSignals::~RecordSignals()
{
    size_t at = 0;
    for (const int signal_number : StoppingSignals) {
        sigaction(signal_number, &Previous[at++], nullptr);
    }
    for (const int signal_number : FatalSignals) {
        sigaction(signal_number, &Previous[at++], nullptr);
    }
}

void SignalCleanup::HoldNamedFiles(const char* folder, std::span<const char* const> names)
{
    Hold(Kind::NamedFiles, folder, nullptr, true, names);
}

void SignalCleanup::Hold(Kind kind, const char* path, const std::atomic<unsigned>* count,
                         bool remove_folder, std::span<const char* const> names)
{
    Drop();
    if (std::strlen(path) >= PATH_MAX) {
        return; // no such path can be made anyway
    }
    for (size_t i = 0; i < Slots.size(); ++i) {
        bool free = false;
        if (Slots[i].taken.compare_exchange_strong(free, true)) {
            CleanupSlot& slot = Slots[i];
            slot.kind = kind;
            std::strcpy(slot.path, path);
            slot.count = count;
            slot.remove_folder = remove_folder;
            slot.names = names;
            slot.ready.store(true, std::memory_order_release);
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

void SignalCleanup::Drop()
{
    if (slot_ >= 0) {
        Slots[static_cast<size_t>(slot_)].ready.store(false, std::memory_order_release);
        Slots[static_cast<size_t>(slot_)].taken.store(false, std::memory_order_release);
        slot_ = -1;
    }
}

void HoldEncoder(pid_t pid)
{
    Encoder.store(pid);
}

char* FormatPictureName(unsigned number, char (&out)[16])
{
    constexpr unsigned Digits = 6;
    char digits[12];
    unsigned length = 0;
    do {
        digits[length++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    size_t at = 0;
    for (unsigned pad = length; pad < Digits; ++pad) {
        out[at++] = '0';
    }
    while (length > 0) {
        out[at++] = digits[--length];
    }
    std::memcpy(out + at, ".png", 5);
    return out;
}

} // namespace recorder
