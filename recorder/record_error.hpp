// A recording that cannot go on: the one-line message for standard error
// and the exit status.
#pragma once

#include "process/reported_error.hpp"

#include <string>

namespace recorder {

constexpr int FailureStatus = 1;
constexpr int UsageStatus = 2;

class RecordError : public process::ReportedError
{
  public:
    RecordError(const std::string& message, int status = FailureStatus)
        : process::ReportedError(message), status_(status)
    {
    }
    int Status() const { return status_; }

  private:
    int status_;
};

// A failure of the system call just made: `what` and the system's reason.
using process::ThrowSystemError;

} // namespace recorder
