#include "recorder/record_signals.hpp"

#include "process/fatal_signals.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace recorder {

namespace {

std::atomic<pid_t> Encoder{0};
emulator::StopRequest* Stop = nullptr;
process::UndoOnFatalSignal EncoderUndo;

static_assert(std::atomic<pid_t>::is_always_lock_free, "read in signal handlers");

extern "C" void AskRecordToStop(int status)
{
    const int saved = errno;
    Stop->Request(status);
    // An encoder still finishing its file ends now; its failure is then
    // reported as the interruption it is.
    if (const pid_t encoder = Encoder.load(); encoder > 0) {
        kill(encoder, SIGTERM);
    }
    errno = saved;
}

process::StopSignals::Ask AskToStop(emulator::StopRequest& stop)
{
    Stop = &stop;
    return AskRecordToStop;
}

// Ended and waited for before the pending output goes, so that it writes
// nothing after. Async-signal-safe: kill and waitpid only.
void EndEncoder(const void*)
{
    const pid_t encoder = Encoder.exchange(0);
    if (encoder > 0) {
        kill(encoder, SIGKILL);
        waitpid(encoder, nullptr, 0);
    }
}

} // namespace

RecordSignals::RecordSignals(emulator::StopRequest& stop) : signals_(AskToStop(stop)) {}

void HoldEncoder(pid_t pid)
{
    Encoder.store(pid);
    if (pid > 0) {
        EncoderUndo.Hold(EndEncoder, nullptr);
    } else {
        EncoderUndo.Drop();
    }
}

} // namespace recorder
