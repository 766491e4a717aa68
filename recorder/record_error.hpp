// A recording that cannot go on: the one-line message for standard error
// and the exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace recorder {

constexpr int FailureStatus = 1;
constexpr int UsageStatus = 2;

class RecordError : public std::runtime_error
{
  public:
    RecordError(const std::string& message, int status = FailureStatus)
        : std::runtime_error(message), status_(status)
    {
    }
    int Status() const { return status_; }

  private:
    int status_;
};

// A failure of the system call just made: `what` and the system's reason.
[[noreturn]] void ThrowSystemError(const std::string& what);

} // namespace recorder
