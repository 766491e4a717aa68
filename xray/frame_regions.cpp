#include "xray/frame_regions.hpp"

#include "emulator/bit_field.hpp"

#include <algorithm>

namespace xray {

namespace {

namespace crtc_index = emulator::crtc_index;

// The end of horizontal blanking: five bits in 3D4[03], the sixth in
// 3D4[05]; the end of horizontal retrace: five bits in 3D4[05].
using BlankEndLow = emulator::BitField<0, 5>;
using BlankEndBit5 = emulator::HighBit<7, 5>;
using RetraceEnd = emulator::BitField<0, 5>;
// The start of vertical blanking's bit 8 in the overflow register, bit 9 in
// the maximum scan line register.
using VerticalBlankBit8 = emulator::HighBit<3, 8>;
using VerticalBlankBit9 = emulator::HighBit<5, 9>;

constexpr unsigned HorizontalBlankCompare = 64;   // six bits compared
constexpr unsigned HorizontalRetraceCompare = 32; // five bits
constexpr unsigned VerticalBlankCompare = 256;    // eight bits

// From `first`, the counter runs on (round to 0 after `total - 1`) until
// its low bits equal `end`: the values it passes on the way, at most a
// whole round. A start the counter never reaches starts nothing.
CounterSpan RunUntil(unsigned first, unsigned end, unsigned compare, unsigned total)
{
    if (first >= total) {
        return {first, 0};
    }
    CounterSpan span{first, 1};
    unsigned value = first;
    for (; span.count < total; ++span.count) {
        value = (value + 1) % total;
        if (value % compare == end % compare) {
            break;
        }
    }
    return span;
}

} // namespace

FrameRegions ReadFrameRegions(const emulator::Vga& vga, const emulator::BeamTiming& timing)
{
    const emulator::VgaCrtc& crtc = vga.crtc;
    const emulator::VgaSequencer& sequencer = vga.sequencer;
    const auto reg = [&](uint8_t index) { return crtc.Register(index); };
    FrameRegions regions;
    regions.dots_per_clock =
        (sequencer.EightDotCharacters() ? 8u : 9u) * (sequencer.HalfDotClock() ? 2u : 1u);
    regions.clocks = crtc.HorizontalTotal();
    regions.display_clocks = std::min(crtc.HorizontalDisplay(), regions.clocks);
    const unsigned blank_end = BlankEndLow::Get(reg(crtc_index::EndHorizontalBlanking)) |
                               BlankEndBit5::Placed(reg(crtc_index::EndHorizontalRetrace));
    regions.horizontal_blank = RunUntil(reg(crtc_index::StartHorizontalBlanking), blank_end,
                                        HorizontalBlankCompare, regions.clocks);
    regions.horizontal_retrace = RunUntil(reg(crtc_index::StartHorizontalRetrace),
                                          RetraceEnd::Get(reg(crtc_index::EndHorizontalRetrace)),
                                          HorizontalRetraceCompare, regions.clocks);

    regions.lines = timing.total_lines;
    regions.display_lines = timing.display_lines;
    const unsigned blank_start = reg(crtc_index::StartVerticalBlanking) |
                                 VerticalBlankBit8::Placed(reg(crtc_index::Overflow)) |
                                 VerticalBlankBit9::Placed(reg(crtc_index::MaximumScanLine));
    regions.vertical_blank = RunUntil(blank_start, reg(crtc_index::EndVerticalBlanking),
                                      VerticalBlankCompare, regions.lines);
    regions.vertical_retrace = {timing.retrace_start, timing.retrace_lines};
    return regions;
}

} // namespace xray
