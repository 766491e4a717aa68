/*
 * Runs a command through the shell and gathers its standard output in blocks until the pipe ends,
 * keeping null bytes too.
 */
#include "command_output.hpp"

#include <cstdio>

namespace dos_test {

std::string CommandOutput(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    char buffer[4096];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, count);
    }
    pclose(pipe);
    return text;
}

} // namespace dos_test
