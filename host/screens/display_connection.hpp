// The X server's bad news. A display server that goes away mid-run: Xlib's
// own answer is to call exit(), which would run the program's exit work
// through the dead connection; instead the process ends at once, with a
// one-line message and exit status DisplayLostStatus (Xlib allows nothing
// else: its handler must not return). A request the server refuses (the
// window destroyed by another client): Xlib's answer is a raw dump and
// exit(); instead a one-line message, and the run is asked to stop with the
// same status.
#pragma once

#include "emulator/stop_request.hpp"

#include <optional>

struct SDL_Window;

namespace host {

// Call once the window screen talks to an X server.
void EndRunWhenDisplayConnectionIsLost(emulator::StopRequest& stop);

// Whether the server refused a request: the window is gone, and closing it
// again would only be refused again.
bool DisplayRefusedTheWindow();

// The descriptor of the X server connection `window` is shown through, to
// wait on for its events; empty where the window is not on X11.
std::optional<int> XConnectionOf(SDL_Window* window);

constexpr int DisplayLostStatus = 1;

} // namespace host
