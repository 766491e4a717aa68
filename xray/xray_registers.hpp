// The registers that decide the picture, decoded into short lines of text:
// the X-ray draws them beside its panels, the page shows them as text;
// and the same registers raw, as a program writes them.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <string>
#include <vector>

namespace xray {

std::vector<std::string> RegisterLines(const emulator::AdapterView& view);

// The raw registers in hex, five a line after their port and first index
// ("3C4 00: 03 01 0F 00 0E"), the miscellaneous output and PEL mask last
// on one line ("3C2: 63  3C6: FF").
std::vector<std::string> RawRegisterLines(const emulator::Vga& vga);

} // namespace xray
