// The frame as the CRT controller sets it, counted as its two counters
// count: character clocks across a line from the first displayed, scan
// lines down from the first displayed. Display, blanking and retrace are
// read from the registers (the vertical ones through the beam's timing);
// what is neither displayed nor blanked is the border, in the overscan
// colour.
#pragma once

#include "emulator/vga.hpp"
#include "emulator/vga_timing.hpp"

namespace xray {

// Counter values `first`, `first + 1`, ... `count` of them, going round
// to 0 past the total.
struct CounterSpan
{
    unsigned first = 0;
    unsigned count = 0;

    bool Contains(unsigned value, unsigned total) const
    {
        return (value + total - first % total) % total < count;
    }
    // The last value it covers.
    unsigned Last(unsigned total) const { return (first + count + total - 1) % total; }
};

struct FrameRegions
{
    unsigned dots_per_clock = 8;
    unsigned clocks = 1;            // character clocks a line, 3D4[00]
    unsigned display_clocks = 0;    // 3D4[01]
    CounterSpan horizontal_blank;   // 3D4[02], ended by 3D4[03] and 3D4[05]
    CounterSpan horizontal_retrace; // 3D4[04], ended by 3D4[05]
    unsigned lines = 1;             // 3D4[06] and 3D4[07]
    unsigned display_lines = 0;     // 3D4[12] and 3D4[07]
    CounterSpan vertical_blank;     // 3D4[15] (3D4[07], 3D4[09]), ended by 3D4[16]
    CounterSpan vertical_retrace;   // 3D4[10] (3D4[07]), ended by 3D4[11]
};

FrameRegions ReadFrameRegions(const emulator::Vga& vga, const emulator::BeamTiming& timing);

} // namespace xray
