/*
 * Runs an encoder as a child process with two pipes, one to its standard input and one from its
 * standard error. The constructor sets up the descriptors and spawns it, Feed pushes bytes while
 * draining the error pipe, and Finish closes the input, drains the rest and collects the exit
 * status. FirstWords then picks a line from the errors kept. A pid_ above 0 means there is still a
 * child to wait for, which is what the destructor goes by when Finish was not reached.
 */
#include "recorder/encoder_process.hpp"

#include "recorder/record_error.hpp"
#include "recorder/record_signals.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace recorder {

bool FoundOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry in PATH means the current directory: ":/bin" tries "./program" first,
        // then "/bin/program".
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

namespace {

// The encoder's output, handed over: EncoderOutputName names it.
constexpr int OutputDescriptor = 3;
// What is kept of the encoder's standard error: its first lines, where it
// says what went wrong first; what follows is read and dropped.
constexpr size_t KeptErrors = 4096;
// Above the encoder's own descriptors (0 to 3): one handed to it as itself
// would keep its close-on-exec flag and never arrive.
constexpr int SpareDescriptors = 10;

int MovedAboveTheEncoders(int descriptor)
{
    // A negative descriptor passes through, so the caller's single check of all ends covers a
    // failed pipe too. One at 10 or above is already clear of the encoder's; a lower one is
    // duplicated and the old one closed, so the caller must use the returned number.
    if (descriptor < 0 || descriptor >= SpareDescriptors) {
        return descriptor;
    }
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, SpareDescriptors);
    close(descriptor);
    return moved;
}

void CloseIfOpen(int& descriptor)
{
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

} // namespace

// `argv` must hold at least the program's name. `output` is duplicated, so the caller's descriptor
// stays open and remains the caller's to close.
EncoderProcess::EncoderProcess(const std::vector<std::string>& argv, int output)
{
    int input_ends[2] = {-1, -1};
    int error_ends[2] = {-1, -1};
    int handed = fcntl(output, F_DUPFD_CLOEXEC, SpareDescriptors);
    if (pipe2(input_ends, O_CLOEXEC) == 0) {
        input_ends[0] = MovedAboveTheEncoders(input_ends[0]);
    }
    if (pipe2(error_ends, O_CLOEXEC) == 0) {
        error_ends[1] = MovedAboveTheEncoders(error_ends[1]);
    }
    input_ = input_ends[1];
    errors_ = error_ends[0];
    // Both of our ends are non-blocking: a blocking write in Feed could wait on an encoder that is
    // itself waiting for room in its error pipe, and neither would go on.
    const bool ready = handed >= 0 && input_ends[0] >= 0 && input_ >= 0 && errors_ >= 0 &&
                       error_ends[1] >= 0 && fcntl(input_, F_SETFL, O_NONBLOCK) == 0 &&
                       fcntl(errors_, F_SETFL, O_NONBLOCK) == 0;
    // Taken before the closes below, which may change errno.
    int spawned = ready ? 0 : errno;
    if (ready) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input_ends[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, error_ends[1], STDERR_FILENO);
        // dup2 onto another number clears close-on-exec on the copy, so the encoder gets
        // descriptors 0 to 3 while the originals close at exec.
        posix_spawn_file_actions_adddup2(&actions, handed, OutputDescriptor);
        std::vector<char*> arguments;
        for (const std::string& argument : argv) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        // The encoder is started from the encoding thread, which blocks the
        // signals from outside: it gets them all unblocked, as a process
        // started from the shell has them, so that Ctrl-C and a stop reach it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        spawned = posix_spawnp(&pid_, argv.front().c_str(), &actions, &attributes, arguments.data(),
                               environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    // The encoder has its own copies by now. Ours must go: with the error pipe's write end open
    // here, ReadErrors would never see the end of it, and with the read end of the input open,
    // Feed would not notice that the encoder had gone.
    CloseIfOpen(input_ends[0]);
    CloseIfOpen(error_ends[1]);
    CloseIfOpen(handed);
    if (spawned != 0) {
        pid_ = -1;
        CloseIfOpen(input_);
        CloseIfOpen(errors_);
        // posix_spawnp returns its error rather than setting errno, so it is put there before the
        // throw. The destructor does not run when a constructor throws, hence the closes by hand.
        errno = spawned;
        ThrowSystemError("cannot start " + argv.front());
    }
    HoldEncoder(pid_);
}

EncoderProcess::~EncoderProcess()
{
    // Told to stop before its input closes, since the end of the input alone could pass for a
    // normal finish. The wait afterwards leaves no zombie.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
    }
    CloseIfOpen(input_);
    CloseIfOpen(errors_);
    if (pid_ > 0) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        HoldEncoder(0);
    }
}

bool EncoderProcess::Feed(const void* bytes, size_t size)
{
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        pollfd watched[2] = {{input_, POLLOUT, 0}, {errors_, POLLIN, 0}};
        // Once the error pipe is closed only the input is watched, and the second entry's revents
        // stays 0.
        if (poll(watched, errors_ >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // Read first, so that what the encoder said before it quit is kept even when the next
        // check returns false.
        if (watched[1].revents != 0) {
            ReadErrors();
        }
        if ((watched[0].revents & (POLLERR | POLLNVAL)) != 0) {
            return false; // it no longer reads
        }
        if ((watched[0].revents & POLLOUT) != 0) {
            const ssize_t written = write(input_, at, size);
            if (written < 0) {
                if (errno == EAGAIN || errno == EINTR) {
                    continue;
                }
                return false;
            }
            // A write may take only part: with 65,536 bytes to go and 4,096 taken, the loop goes
            // on with 61,440.
            at += written;
            size -= static_cast<size_t>(written);
        }
    }
    return true;
}

void EncoderProcess::ReadErrors()
{
    char buffer[4096];
    while (errors_ >= 0) {
        const ssize_t got = read(errors_, buffer, sizeof buffer);
        if (got > 0) {
            // With 4,000 bytes kept and 500 read, room is 96, so 96 are appended and 404 dropped.
            // Reading goes on when room is 0, to keep the pipe empty.
            const size_t room = KeptErrors - std::min(KeptErrors, said_.size());
            said_.append(buffer, std::min(room, static_cast<size_t>(got)));
        } else if (got < 0 && errno == EAGAIN) {
            return;
        } else if (got == 0 || errno != EINTR) {
            CloseIfOpen(errors_); // it has said all it will
        }
    }
}

bool EncoderProcess::Finish()
{
    if (pid_ < 0) {
        return succeeded_;
    }
    // The order matters: the encoder ends only once it sees its input end, and it could block on a
    // full error pipe if waited for before that pipe is drained.
    CloseIfOpen(input_);
    while (errors_ >= 0) {
        pollfd watched{errors_, POLLIN, 0};
        if (poll(&watched, 1, -1) < 0 && errno != EINTR) {
            CloseIfOpen(errors_);
        }
        ReadErrors();
    }
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    HoldEncoder(0);
    // Once waited for, the number may go to another process, so it is forgotten and the destructor
    // sends no signal to it.
    pid_ = -1;
    // An encoder ended by a signal counts as failed, as does a wait that returned an error.
    succeeded_ = ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return succeeded_;
}

std::string EncoderProcess::FirstWords() const
{
    std::istringstream lines(said_);
    // "[mp4 @ 0x55] No space \r" gives "No space". A line left empty by the trimming is passed
    // over for the next.
    for (std::string line; std::getline(lines, line);) {
        // ffmpeg names the part that speaks first, "[mp4 @ 0x55d0c8a1e2c0] ".
        if (line.starts_with('[') && line.find("] ") != std::string::npos) {
            line.erase(0, line.find("] ") + 2);
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (!line.empty()) {
            return line;
        }
    }
    return {};
}

} // namespace recorder
