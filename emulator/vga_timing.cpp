/*
 * Derives the beam's line length and line counts from the registers, then answers questions about
 * a moment by arithmetic alone. DeriveTiming makes the BeamTiming that StatusAt and
 * NextStatusChange work from; no beam position is stored.
 */
#include "emulator/vga_timing.hpp"

#include "emulator/vga_crtc.hpp"
#include "emulator/vga_sequencer.hpp"

#include <algorithm>
#include <array>

namespace emulator {

namespace {

// The two crystals of the VGA, chosen by the clock select bits of the
// Miscellaneous Output register; the external clocks fall back to the first.
constexpr int64_t CrystalHz[] = {25'175'000, 28'322'000, 25'175'000, 25'175'000};

constexpr Picoseconds PerSecond = 1'000'000'000'000;

// Retrace ends on the first line whose low four bits match the end register.
constexpr unsigned RetraceEndCompareLines = 16;

} // namespace

int64_t DotClockHz(uint8_t clock_select)
{
    return CrystalHz[clock_select & 3u];
}

BeamTiming DeriveTiming(uint8_t clock_select, const VgaSequencer& seq, const VgaCrtc& crtc)
{
    BeamTiming timing;
    const int64_t hz = DotClockHz(clock_select);
    const int64_t dots = (seq.EightDotCharacters() ? 8 : 9) * (seq.HalfDotClock() ? 2 : 1);
    // Adding hz / 2 rounds to the nearest picosecond: 800 dots at 25,175,000 Hz last 31,777,557
    // ps.
    timing.line = (crtc.HorizontalTotal() * dots * PerSecond + hz / 2) / hz;
    timing.total_lines = std::max(crtc.VerticalTotal(), 1u);
    timing.display_lines = std::min(crtc.VerticalDisplay(), timing.total_lines);
    timing.retrace_start = crtc.RetraceStart();
    // A retrace that would start past the last line is never reached, so retrace_lines keeps its
    // 0.
    if (timing.retrace_start < timing.total_lines) {
        // Unsigned wrap-around does no harm, as 16 divides the range: start 412 and end 14 give 2
        // lines. Equal low bits mean a full 16, not none.
        unsigned lines = (crtc.RetraceEnd() - timing.retrace_start) % RetraceEndCompareLines;
        lines = lines == 0 ? RetraceEndCompareLines : lines;
        timing.retrace_lines = std::min(lines, timing.total_lines - timing.retrace_start);
    }
    return timing;
}

uint8_t StatusAt(const BeamTiming& timing, Picoseconds since_epoch)
{
    const auto line = static_cast<unsigned>((since_epoch % timing.Frame()) / timing.line);
    uint8_t status = 0;
    if (line >= timing.display_lines) {
        status |= input_status::DisplayDisabled;
    }
    if (line >= timing.retrace_start && line < timing.retrace_start + timing.retrace_lines) {
        status |= input_status::VerticalRetrace;
    }
    return status;
}

Picoseconds NextStatusChange(const BeamTiming& timing, Picoseconds since_epoch)
{
    const Picoseconds frame = timing.Frame();
    const Picoseconds frame_start = since_epoch - since_epoch % frame;
    const std::array<unsigned, 4> boundaries = {timing.display_lines, timing.retrace_start,
                                                timing.retrace_start + timing.retrace_lines,
                                                timing.total_lines};
    // The frame's end is the fallback, and boundaries beyond it are ignored.
    Picoseconds next = frame_start + frame;
    for (unsigned line : boundaries) {
        const Picoseconds at = frame_start + line * timing.line;
        // Strictly later, so a moment right on a boundary moves on to the next one.
        if (at > since_epoch && at < next) {
            next = at;
        }
    }
    return next;
}

} // namespace emulator
