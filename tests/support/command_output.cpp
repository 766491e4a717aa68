/*
 * Runs a command line through the shell with popen, drains its standard output to the end and only
 * then collects the exit status.
 */
#include "tests/support/command_output.hpp"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace testing_support {

CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), count);
    }
    const int status = pclose(pipe);
    // -1 also stands for a shell ended by a signal; `exit 3` gives 3.
    result.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string CommandOutput(const std::string& command)
{
    return RunCommand(command).output;
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // No escape works inside single quotes, so a quote closes the word, adds \' and reopens
        // it: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace testing_support
