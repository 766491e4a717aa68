// The beam: how long a line and a frame last, and where the beam is at a
// given moment, all derived from the clock select, the sequencer's dot
// clocking and the CRT controller's counts.
#pragma once

#include "emulator/time.hpp"

#include <cstdint>

namespace emulator {

class VgaCrtc;
class VgaSequencer;

struct BeamTiming
{
    Picoseconds line = 1;
    unsigned total_lines = 1;
    unsigned display_lines = 0;
    unsigned retrace_start = 0;
    unsigned retrace_lines = 0;

    Picoseconds Frame() const { return line * total_lines; }
    bool operator==(const BeamTiming&) const = default;
};

BeamTiming DeriveTiming(uint8_t clock_select, const VgaSequencer& seq, const VgaCrtc& crtc);

// The crystal the clock select bits pick: dots a second before the
// sequencer halves it.
int64_t DotClockHz(uint8_t clock_select);

namespace input_status {
constexpr uint8_t DisplayDisabled = 1u << 0;
constexpr uint8_t VerticalRetrace = 1u << 3;
} // namespace input_status

// Input Status 1 as the beam leaves it `since_epoch` after the start of a frame.
uint8_t StatusAt(const BeamTiming& timing, Picoseconds since_epoch);

// The first moment after `since_epoch` at which StatusAt gives another value.
Picoseconds NextStatusChange(const BeamTiming& timing, Picoseconds since_epoch);

} // namespace emulator
