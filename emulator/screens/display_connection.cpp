#include "emulator/screens/display_connection.hpp"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace emulator {

namespace {

void WriteError(std::string_view text)
{
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
}

// Xlib must not get control back: it would exit() through the dead link.
[[noreturn]] int EndRun(Display*)
{
    WriteError(program_invocation_short_name);
    WriteError(": the connection to the display server was lost\n");
    _exit(DisplayLostStatus);
}

} // namespace

void EndRunWhenDisplayConnectionIsLost()
{
    XSetIOErrorHandler(EndRun);
}

} // namespace emulator
