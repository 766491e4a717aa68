#include "recorder/encoder_process.hpp"

#include "recorder/record_error.hpp"
#include "recorder/record_signals.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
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
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

EncoderProcess::EncoderProcess(const std::vector<std::string>& argv)
{
    errors_ = std::tmpfile();
    int pipe_ends[2];
    if (errors_ == nullptr || pipe2(pipe_ends, O_CLOEXEC) != 0) {
        ThrowSystemError("cannot start " + argv.front());
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors_), STDERR_FILENO);
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    // The encoder is started from the encoding thread, which blocks the
    // signals from outside: it gets them all unblocked, as a process started
    // from the shell has them, so that Ctrl-C and a stop reach it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int spawned =
        posix_spawnp(&pid_, argv.front().c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[0]);
    if (spawned != 0) {
        close(pipe_ends[1]);
        pid_ = -1;
        errno = spawned;
        ThrowSystemError("cannot start " + argv.front());
    }
    HoldEncoder(pid_);
    input_ = fdopen(pipe_ends[1], "wb");
    if (input_ == nullptr) {
        close(pipe_ends[1]);
        ThrowSystemError("cannot start " + argv.front());
    }
}

EncoderProcess::~EncoderProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
    }
    if (input_ != nullptr) {
        std::fclose(input_);
    }
    if (pid_ > 0) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        HoldEncoder(0);
    }
    if (errors_ != nullptr) {
        std::fclose(errors_);
    }
}

bool EncoderProcess::Feed(const void* bytes, size_t size)
{
    return std::fwrite(bytes, 1, size, input_) == size;
}

bool EncoderProcess::Finish()
{
    if (pid_ < 0) {
        return succeeded_;
    }
    const bool flushed = std::fclose(input_) == 0;
    input_ = nullptr;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    HoldEncoder(0);
    pid_ = -1;
    succeeded_ = flushed && ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return succeeded_;
}

std::string EncoderProcess::LastWords() const
{
    std::string last;
    std::rewind(errors_);
    char line[512];
    while (std::fgets(line, sizeof line, errors_) != nullptr) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (!text.empty()) {
            last = text;
        }
    }
    return last;
}

} // namespace recorder
