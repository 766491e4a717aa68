// The register values the BIOS programs for each video mode it knows, one
// array a block in the order of its register indices.
#pragma once

#include "emulator/vga_attribute.hpp"
#include "emulator/vga_crtc.hpp"
#include "emulator/vga_graphics.hpp"
#include "emulator/vga_sequencer.hpp"

#include <array>
#include <cstdint>

namespace emulator {

struct ModeRegisters
{
    uint8_t misc_output;
    std::array<uint8_t, VgaSequencer::RegisterCount> sequencer;
    std::array<uint8_t, VgaCrtc::RegisterCount> crtc;
    std::array<uint8_t, VgaGraphics::RegisterCount> graphics;
    std::array<uint8_t, VgaAttribute::RegisterCount> attribute;
};

// 80 x 25 colour text, 9-dot characters, 16 lines a row.
extern const ModeRegisters TextMode03hRegisters;

// 320 x 200 in 256 colours, chain 4, every row scanned twice.
extern const ModeRegisters GraphicsMode13hRegisters;

} // namespace emulator
