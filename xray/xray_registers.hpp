// The registers that decide the picture, decoded into short lines of text:
// the X-ray draws them beside its panels, the page shows them as text;
// and the same registers raw, as a program writes them.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <string>
#include <vector>

namespace xray {

// A register by its place among RegisterBlocks' blocks (register_block)
// and its index there (0 for a block of one).
struct RegisterRef
{
    unsigned block;
    uint8_t index;
};

// A decoded line and the registers it is decoded from.
struct DecodedRegister
{
    std::string text;
    std::vector<RegisterRef> from;
};

std::vector<DecodedRegister> DecodedRegisters(const emulator::AdapterView& view);
std::vector<std::string> RegisterLines(const emulator::AdapterView& view);

// Whether `which` differs between the two readings.
bool Changed(const emulator::RegisterSnapshot& before, const emulator::RegisterSnapshot& now,
             RegisterRef which);

// The raw registers in hex, five a line after their port and first index
// ("3C4 00: 03 01 0F 00 0E"), the miscellaneous output and PEL mask last
// on one line ("3C2: 63  3C6: FF").
std::vector<std::string> RawRegisterLines(const emulator::Vga& vga);

// A raw value as RawRegisterLines places it: its line, its first
// character's column, its two digits, and the register.
struct RawValueMark
{
    unsigned line;
    unsigned column;
    std::string text;
    RegisterRef from;
};

// The raw values that differ from `before`, where RawRegisterLines shows
// them.
std::vector<RawValueMark> ChangedRawValues(const emulator::Vga& vga,
                                           const emulator::RegisterSnapshot& before);

// What a held X-ray draws a changed register in, raw and decoded.
constexpr emulator::Rgb ChangedMark{255, 184, 0};

} // namespace xray
