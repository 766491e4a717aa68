// What a program trips over but cannot read back: the index each indexed
// block has selected, whether the attribute controller's port 3C0h takes an
// index or data next, and the entries and components the DAC's data port
// writes and reads next. Drawn in a held X-ray and written after the
// registers in registers.txt.
#pragma once

#include "emulator/vga.hpp"

#include <string>
#include <vector>

namespace xray {

// "3C4 index = 02", "3C0 flip-flop = data", "3C8 write index = 10, next
// green", one a line, each ending in a newline: registers.txt's last lines.
std::string HiddenStateText(const emulator::Vga& vga);

// The same as the X-ray draws it, each line short enough for the
// registers' column ("3C0 FLIP-FLOP: DATA", "3C8 WRITE 10, GREEN").
std::vector<std::string> HiddenStateLines(const emulator::Vga& vga);

} // namespace xray
