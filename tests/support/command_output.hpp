// A shell command's standard output and exit status, for the tools the tests
// drive (tmux, objdump, xdotool, import) and the programs they start.
#pragma once

#include <string>

namespace testing_support {

struct CommandResult
{
    int status = -1; // the exit status; -1 when it did not start or exit
    std::string output;
};

CommandResult RunCommand(const std::string& command);

// The standard output alone; empty when the command could not be started.
std::string CommandOutput(const std::string& command);

// `text` as one word of a shell command, whatever it holds.
std::string ShellQuoted(const std::string& text);

} // namespace testing_support
