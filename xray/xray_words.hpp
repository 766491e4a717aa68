// The words the X-ray, its probe and its timeline print: a line made
// printf's way, and emulated time in milliseconds.
#pragma once

#include "emulator/time.hpp"

#include <string>

namespace xray {

// A line of at most 159 characters.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

double Milliseconds(emulator::Picoseconds time);

} // namespace xray
