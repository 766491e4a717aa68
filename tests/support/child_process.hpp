// Programs run the way a user runs them, watched from outside: started with
// a chosen environment, their standard error kept in a file, their exit
// status collected.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

struct Outcome
{
    bool exited = false; // false: killed by a signal or still running
    int status = -1;     // exit status when exited
    std::chrono::duration<double> wall{};
};

class ChildProcess
{
  public:
    // Starts `argv` with the given environment ("NAME=value" entries only);
    // standard input and output go nowhere, standard error to `stderr_path`
    // (nowhere when empty).
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& stderr_path = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess(); // kills a child still running

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // Waits for the end; an empty result when the time runs out.
    std::optional<Outcome> WaitExit(std::chrono::seconds limit);

  private:
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point start_;
};

// The current environment less the named variables, plus `extra`.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names,
                                            const std::vector<std::string>& extra = {});

// Whether `program` is found on PATH.
bool OnPath(const std::string& program);

} // namespace testing_support
