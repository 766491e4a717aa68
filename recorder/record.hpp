// The record command: parses the command line, runs the program on the
// virtual clock into a recording of the format asked for, and reports.
#pragma once

#include <span>

namespace recorder {

// Returns the exit status: 0, or 1 for a failure, 2 for wrong usage, 128 +
// the signal when Ctrl-C, SIGTERM or SIGHUP ended it; each failure told in
// one line on standard error.
int Record(std::span<const char* const> arguments);

} // namespace recorder
