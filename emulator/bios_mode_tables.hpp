// The register values the BIOS programs for each video mode it knows.
#pragma once

#include <array>
#include <cstdint>

namespace emulator {

struct ModeTable
{
    uint8_t misc_output;
    std::array<uint8_t, 5> sequencer;
    std::array<uint8_t, 25> crtc;
    std::array<uint8_t, 9> graphics;
    std::array<uint8_t, 21> attribute;
};

// 80 x 25 colour text, 9-dot characters, 16 lines a row.
extern const ModeTable TextMode03h;

// 320 x 200 in 256 colours, chain 4, every row scanned twice.
extern const ModeTable GraphicsMode13h;

} // namespace emulator
