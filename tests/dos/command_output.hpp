// A shell command's standard output, for the tools the DOS tests drive
// (objdump, xdotool, import).
#pragma once

#include <string>

namespace dos_test {

// Empty when the command could not be started.
std::string CommandOutput(const std::string& command);

} // namespace dos_test
