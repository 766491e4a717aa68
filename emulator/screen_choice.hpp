// The screen a program's machine shows its picture on, chosen at power-on
// from what the host offers: a window, else the terminal, else nothing.
#pragma once

#include "emulator/screen.hpp"

#include <memory>

namespace emulator {

std::unique_ptr<Screen> ChooseScreen();

} // namespace emulator
