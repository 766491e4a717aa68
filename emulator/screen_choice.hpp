// The screen a program's machine shows its picture on, chosen at power-on.
// VGA_SCREEN is the stand-in PC's monitor switch: `window`, `terminal` or
// `none`. Unset or empty, the machine takes what the host offers: a window,
// else the terminal, else nothing.
#pragma once

#include "emulator/screen.hpp"

#include <memory>
#include <string>

namespace emulator {

// The screen that `request` (VGA_SCREEN's value, null when unset) asks
// for, or a one-line reason why it cannot be given here.
struct ScreenChoice
{
    std::unique_ptr<Screen> screen;
    std::string error; // empty when `screen` is set
};
ScreenChoice ChooseScreen(const char* request);

// For the programs: the screen VGA_SCREEN asks for. When it cannot be
// given, the reason goes to standard error and the process ends with
// ScreenUnavailableStatus.
std::unique_ptr<Screen> ProgramScreen();

constexpr int ScreenUnavailableStatus = 2;

} // namespace emulator
