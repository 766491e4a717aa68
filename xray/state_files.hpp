// The adapter's state at one picture as files (README: "The adapter's
// state"): what `record NAME.adapter`, the window's save and the page's
// download all write, made here once, free of the operating system.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <array>
#include <string>
#include <vector>

namespace xray {

// The files of a saved state, in the order they are written; picture.png
// is made by whoever writes the files, from the picture.
constexpr std::array<const char*, 6> StateFileNames{"planes.bin", "dac.bin",   "registers.txt",
                                                    "stores.csv", "ports.csv", "picture.png"};

// The four planes, plane 0 first: 4 x 65,536 bytes.
std::vector<uint8_t> PlanesBytes(const emulator::Vga& vga);
// The 256 DAC entries' six-bit red, green and blue: 768 bytes.
std::vector<uint8_t> DacBytes(const emulator::Vga& vga);
// One line a register, "3C4[02] = 0F": the sequencer, graphics controller,
// CRT controller (at the addresses selected) and attribute controller
// registers, then the miscellaneous output (3C2) and the pel mask (3C6);
// then what no port reads back (HiddenStateText).
std::string RegistersText(const emulator::Vga& vga);
// The header and one line a store, with the scan line that fetched its
// bytes (none where no row of the picture did) and whether the picture
// shows it, as the X-ray's strip places it, and where in the program it
// was made.
std::string StoresCsv(const emulator::AdapterView& view);
// The header and one line a port event of the frame (reads of one port in a
// row that saw one value merged, with their count), with the scan line the
// beam was on and where in the program it was made.
std::string PortsCsv(const emulator::AdapterView& view);

} // namespace xray
