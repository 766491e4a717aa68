// The screen most users expect: the adapter's picture in a desktop window,
// shaped like the 4:3 monitor it was made for.
#pragma once

#include "console/outlet.hpp"
#include "emulator/stop_request.hpp"

#include <memory>

namespace host {

// A window screen when a display server answers through one of the real
// video drivers (X11, Wayland); empty, silently, when none does. The window
// itself opens at the first graphics mode set and closes with the screen.
// Closing it asks `stop` to end the run with WindowClosedStatus; F11 or
// Alt+Enter switches full screen on and off.
std::unique_ptr<console::Outlet> OpenWindowScreen(emulator::StopRequest& stop);

// Whether this build has the window screen at all (SDL2 found when built).
bool WindowScreenBuilt();

constexpr int WindowClosedStatus = 1;

} // namespace host
