/*
 * Runs another program with a given argument list and environment, its input and output detached,
 * and reports how it ended and how long it took. The constructor starts it, WaitExit polls for its
 * end, and the destructor kills whatever is still running. They share pid_, which is positive only
 * while there is a child to reap. The free functions prepare for a launch by building an
 * environment and looking for a program.
 */
#include "tests/support/child_process.hpp"

#include "tests/support/wait.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

namespace {

// The pointers lead into the strings, which must outlive them unchanged. The closing null is how
// the spawn call finds the end.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& stderr_path)
{
    // Copies, because the spawn call takes non-const char pointers.
    std::vector<std::string> args = argv;
    std::vector<std::string> variables = env;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2,
                                     stderr_path.empty() ? "/dev/null" : stderr_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    start_ = std::chrono::steady_clock::now();
    // Needs at least one argument, the program's name. The pointer arrays are temporaries that
    // last until the call returns.
    if (posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                     Pointers(variables).data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    // The guard matters: kill with -1 would signal every process it may reach. Waiting afterwards
    // leaves no zombie.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<Outcome> ChildProcess::WaitExit(std::chrono::seconds limit)
{
    std::optional<Outcome> outcome;
    WaitUntil(
        [&] {
            int status = 0;
            // WNOHANG returns 0 while the child runs, so the poll never blocks.
            if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_ ||
                !(WIFEXITED(status) || WIFSIGNALED(status))) {
                return false;
            }
            // The child is reaped and its number may be reused, so the destructor must not signal
            // it.
            pid_ = -1;
            outcome = Outcome();
            outcome->exited = WIFEXITED(status);
            // Exit code 3 gives 3, death by signal 9 gives -9.
            outcome->status = outcome->exited ? WEXITSTATUS(status) : -WTERMSIG(status);
            outcome->wall = std::chrono::steady_clock::now() - start_;
            return true;
        },
        limit, std::chrono::milliseconds(5));
    return outcome;
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names,
                                            const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool dropped = false;
        for (const std::string& n : names) {
            dropped = dropped || n == name;
        }
        if (!dropped) {
            env.push_back(text);
        }
    }
    // Extras are appended without a check for duplicates; to replace a variable, list it in names
    // too.
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // An unset PATH reads as no directories, and the answer is false.
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (access((dir + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace testing_support
