// A failure told in a message fit for the user as it stands, every value in
// it made printable: the program prints it after its own name, as it is.
#pragma once

#include <stdexcept>
#include <string>

namespace process {

class ReportedError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// A failure of the system call just made: `what`, then the system's reason
// for errno ("cannot write x.png: No space left on device").
[[noreturn]] void ThrowSystemError(const std::string& what);

} // namespace process
