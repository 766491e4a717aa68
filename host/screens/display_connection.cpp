/*
 * Handles X11 failures under an SDL window through two process-wide Xlib handlers. A lost
 * connection ends the process at once, while a refused request is recorded and asks the run to
 * stop, so normal shutdown can still follow. The handlers share their state through file-level
 * variables, since Xlib passes them no context of the caller's.
 */
#include "host/screens/display_connection.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace host {

namespace {

emulator::StopRequest* Stop = nullptr;
volatile bool Refused = false;

void WriteError(std::string_view text)
{
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
}

// Xlib must not get control back: it would exit() through the dead link.
[[noreturn]] int EndRun(Display*)
{
    WriteError(program_invocation_short_name);
    WriteError(": the connection to the display server was lost\n");
    // Unlike exit(), this runs no atexit handlers or static destructors, which might use the dead
    // connection.
    _exit(DisplayLostStatus);
}

// Said once: every later request on the lost window is refused too.
int StopOnRefusal(Display*, XErrorEvent* error)
{
    const bool first = !Refused;
    // Set before the early return, so the refusal is on record even when a stop was already
    // requested.
    Refused = true;
    if (Stop == nullptr || !first || Stop->Requested()) {
        return 0;
    }
    WriteError(program_invocation_short_name);
    WriteError(error->error_code == BadWindow || error->error_code == BadDrawable
                   ? ": the window was destroyed by another program\n"
                   : ": the display server refused a request of the window\n");
    Stop->Request(DisplayLostStatus);
    return 0;
}

} // namespace

bool DisplayRefusedTheWindow()
{
    return Refused;
}

void EndRunWhenDisplayConnectionIsLost(emulator::StopRequest& stop)
{
    // Only the address is kept, so the stop request must outlive any later X error.
    Stop = &stop;
    XSetIOErrorHandler(EndRun);
    XSetErrorHandler(StopOnRefusal);
}

std::optional<int> XConnectionOf(SDL_Window* window)
{
    SDL_SysWMinfo info{};
    // SDL reads the version in this structure to know its layout, so it must be filled in before
    // the query.
    SDL_GetVersion(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return XConnectionNumber(info.info.x11.display);
}

} // namespace host
