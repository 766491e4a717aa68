// What the emulated PC holds after the DOS check programs' sequences: the
// reference the DOS emulator's results are compared with. This is the one
// place the DOS tests reach into the emulator.
#pragma once

#include "dos/checks/adapter_rows.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace dos_test {

using Bytes = std::vector<uint8_t>;

struct PlasmaState
{
    Bytes sine_table;
    Bytes dac; // 256 entries of red, green, blue as six-bit levels
    std::array<Bytes, 4> planes;
};

struct StarfieldState
{
    Bytes wave_table; // little-endian 16-bit entries
    Bytes dac;
    Bytes mode13h; // the 64,000 bytes at offsets 0 to 63,999
};

// A picture as DAC levels: three six-bit components a pixel, row by row.
struct Picture
{
    unsigned width = 0;
    unsigned height = 0;
    Bytes levels;
};

// PLDUMP.COM's and SFDUMP.COM's sequences on a fresh emulated PC each.
PlasmaState EmulatedPlasma();
StarfieldState EmulatedStarfield();

// SHOW.COM's two held pictures, on one emulated PC as on the DOS one.
struct ShownPictures
{
    Picture plasma;
    Picture starfield;
};
ShownPictures EmulatedShow();

// What `row` of the adapter's behaviour table observes on a fresh emulated PC.
Bytes EmulatedAdapterRow(const checks::Row& row);

} // namespace dos_test
