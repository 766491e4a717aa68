// "What if" a register held another value: changes a person asks for at a
// held picture, applied to a copy of the adapter (never to the run's own),
// and the same planes scanned out again under them, to be shown beside the
// picture the beam showed.
//
// A change is written as the program would write the port, in hex:
//   PORT[INDEX]=VALUE  an indexed register: 3C4 (sequencer), 3CE (graphics
//                      controller), 3D4 or 3B4 (CRT controller), 3C0
//                      (attribute controller)
//   PORT=VALUE         a plain register: 3C2 (miscellaneous output), 3C6
//                      (PEL mask)
//   3C9[EE]=RRGGBB     DAC entry EE: its six-bit red, green and blue, two
//                      digits each (00 to 3F)
// or, where brackets are awkward to type, the same with spaces:
// `3D4 0C 10`, `3C2 E3`, `3C9 10 3F2000`.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/time.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {
class Vga;
}

namespace xray {

struct RegisterChange
{
    enum class Kind : uint8_t
    {
        Plain,
        Indexed,
        DacEntry
    };
    Kind kind = Kind::Plain;
    uint16_t port = 0;
    uint8_t index = 0;
    // A byte; for a DAC entry red << 16 | green << 8 | blue, six bits each.
    uint32_t value = 0;
    bool operator==(const RegisterChange&) const = default;
};

// A change as typed, or why it is not one.
struct ParsedChange
{
    std::optional<RegisterChange> change;
    std::string error;
};
ParsedChange ParseChange(std::string_view text);

// The change written the way ParseChange takes it: "3D4[0C]=10".
std::string TextOf(const RegisterChange& change);

// Makes the change on `vga` through its own index and data mechanics (the
// indices selected before are selected again after), a DAC entry directly.
// Empty when the register took the value; else why it did not (the CRT
// controller's registers 0 to 7 while its protect bit is set).
std::string Apply(const RegisterChange& change, emulator::Vga& vga);

// The changes a person has asked for, in the order asked.
class WhatIf
{
  public:
    void Add(const RegisterChange& change) { changes_.push_back(change); }
    void Clear() { changes_.clear(); }
    bool Empty() const { return changes_.empty(); }
    const std::vector<RegisterChange>& Changes() const { return changes_; }

    // "WHAT IF 3D4[0C]=10 3D4[0D]=50", no longer than `room` characters:
    // the changes that fit, then how many more there are.
    std::string Title(size_t room) const;

    // A copy of `original` with every change made, in order (on the heap:
    // the planes are 256 KiB).
    std::unique_ptr<emulator::Vga> Applied(const emulator::Vga& original) const;

    // The whole picture `original`'s planes show under the changes, every
    // row at once, as of emulated `time`.
    void ScanOut(const emulator::Vga& original, emulator::Frame& out,
                 emulator::Picoseconds time) const;

  private:
    std::vector<RegisterChange> changes_;
};

} // namespace xray
