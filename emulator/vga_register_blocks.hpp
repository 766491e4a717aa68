// The adapter's registers as they were last written, block by block, each
// with the port a program reaches it through: the sequencer, graphics
// controller, CRT controller (at the addresses the miscellaneous output
// selects) and attribute controller, then the miscellaneous output and the
// PEL mask. One reading for every place that shows them raw.
#pragma once

#include "emulator/vga.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace emulator {

constexpr uint8_t MostBlockRegisters =
    std::max({VgaSequencer::RegisterCount, VgaGraphics::RegisterCount, VgaCrtc::RegisterCount,
              VgaAttribute::RegisterCount});

struct RegisterBlock
{
    uint16_t port;
    bool indexed; // behind an index; else one register at `port`
    uint8_t count;
    std::array<uint8_t, MostBlockRegisters> values;

    std::span<const uint8_t> Values() const { return {values.data(), count}; }
};

constexpr unsigned RegisterBlockCount = 6;

// Where each block stands among RegisterBlocks' answer.
namespace register_block {
constexpr unsigned Sequencer = 0;
constexpr unsigned Graphics = 1;
constexpr unsigned Crtc = 2;
constexpr unsigned Attribute = 3;
constexpr unsigned MiscOutput = 4;
constexpr unsigned PelMask = 5;
} // namespace register_block

using RegisterSnapshot = std::array<RegisterBlock, RegisterBlockCount>;

RegisterSnapshot RegisterBlocks(const Vga& vga);

} // namespace emulator
