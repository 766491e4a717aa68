// The screen a program's machine shows its picture on, chosen at power-on.
// VGA_SCREEN is the stand-in PC's monitor switch: `window`, `terminal` or
// `none`. Unset or empty, the machine takes what the host offers: a window,
// else the terminal, else nothing.
#pragma once

#include "console/outlet.hpp"
#include "emulator/stop_request.hpp"

#include <memory>
#include <string>

namespace host {

// The screen that `request` (VGA_SCREEN's value, null when unset) asks
// for, or a one-line reason why it cannot be given here. A screen that the
// user can close (the window) asks `stop` to end the run then.
struct ScreenChoice
{
    std::unique_ptr<console::Outlet> screen;
    std::string error; // empty when `screen` is set
};
ScreenChoice ChooseScreen(const char* request, emulator::StopRequest& stop);

// The exit status of a program whose VGA_SCREEN cannot be given.
constexpr int ScreenUnavailableStatus = 2;

} // namespace host
