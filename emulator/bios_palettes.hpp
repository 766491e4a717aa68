// The colours the video BIOS loads into the DAC on a mode set.
#pragma once

#include "emulator/vga_dac.hpp"

#include <array>

namespace emulator {

// Text modes: the 64 EGA colours in entries 0 to 63, the rest black.
std::array<DacEntry, 256> TextPalette();

// 256-colour modes: the sixteen text colours, a sixteen-level grey ramp, 216
// colours of a hue wheel (24 hues at three saturations and three
// intensities), and eight black entries.
std::array<DacEntry, 256> DefaultPalette256();

} // namespace emulator
