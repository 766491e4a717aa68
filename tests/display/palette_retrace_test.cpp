// SetPaletteEntry and WaitVerticalRetrace against the emulated adapter: the
// exact port sequences, the interrupt flag, and where in the frame the wait
// returns.
#include "display/display.hpp"
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

using emulator::Access;
using Kind = emulator::Access::Kind;
using runs::VirtualPc;

namespace {

TEST(SetPaletteEntry, WritesIndexAndComponentsUnchangedWithInterruptsDisabled)
{
    VirtualPc pc;
    emulator::AccessLog access_log;
    const std::vector<emulator::Access>& log = access_log.accesses;
    pc.machine.SystemBus().Attach(access_log);
    SetPaletteEntry(0x1C5, 64, 250, 7);
    // The index 0x1C5 goes out as its low byte 0xC5, while 64 and 250 must reach the port whole,
    // though both exceed six bits. The last field is the interrupt flag, off for the writes and on
    // again in the final entry.
    const std::vector<emulator::Access> expected = {
        {Kind::DisableInterrupts, 0, 0, false}, {Kind::Out, 0x3C8, 0xC5, false},
        {Kind::Out, 0x3C9, 64, false},          {Kind::Out, 0x3C9, 250, false},
        {Kind::Out, 0x3C9, 7, false},           {Kind::EnableInterrupts, 0, 0, true},
    };
    EXPECT_EQ(log, expected);
}

TEST(SetPaletteEntry, ShowsComponentsModulo64AndIndexModulo256)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    // Each value wraps differently: index 256 becomes 0, red 64 becomes 0, and green 250 becomes
    // 250 - 3 * 64 = 58. Entry 5 is written with 58 directly, so equal greens in the picture prove
    // the wrap without a fixed colour value.
    SetPaletteEntry(256, 64, 250, 63); // entry 0
    SetPaletteEntry(5, 0, 58, 63);
    // Running for one whole frame takes the beam past the end of a picture wherever it stood, so
    // the last picture is one finished after the writes.
    pc.machine.RunUntil(pc.machine.Now() + pc.machine.VideoBeam().Timing().Frame());
    const auto& colours = pc.machine.VideoBeam().LastPicture().colours;
    EXPECT_EQ(pc.machine.Adapter().dac.Entries()[0].green, 250) << "kept as written";
    EXPECT_EQ(colours[0].red, 0);
    EXPECT_EQ(colours[0].green, colours[5].green);
    EXPECT_EQ(colours[0].blue, 255);
}

// The beam is placed on a line, the wait runs, and the line it returns on is
// compared with the end of the retrace it should have waited for.
struct WaitCase
{
    const char* name;
    // Fractions place the beam inside a line: 412.1 is just within the first retrace line, 413.9
    // near the end of the second.
    double start_line;
    unsigned frames_later; // 0: the retrace of this frame
};

void PrintTo(const WaitCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaitVerticalRetraceFrom : public testing::TestWithParam<WaitCase>
{
};

TEST_P(WaitVerticalRetraceFrom, ReturnsJustAfterTheRightRetraceEnds)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    const auto& timing = pc.machine.VideoBeam().Timing();
    // The literal 414 below rests on these values, 412 + 2, so other timing must stop the test
    // here.
    ASSERT_EQ(timing.total_lines, 449u);
    ASSERT_EQ(timing.retrace_start, 412u);
    ASSERT_EQ(timing.retrace_lines, 2u);
    const emulator::Picoseconds epoch = pc.machine.VideoBeam().Epoch();
    pc.machine.RunUntil(epoch + static_cast<emulator::Picoseconds>(
                                    GetParam().start_line * static_cast<double>(timing.line)));
    WaitVerticalRetrace();
    // Counted from the epoch in lines. A start at 414.5 has missed this frame's retrace, so with
    // frames_later 1 the end lies at 449 + 414 = 863 lines.
    const emulator::Picoseconds retrace_end =
        epoch + GetParam().frames_later * timing.Frame() + 414 * timing.line;
    EXPECT_GE(pc.machine.Now(), retrace_end);
    // Three microseconds is a small part of a line, so a return even one line late fails.
    EXPECT_LT(pc.machine.Now(), retrace_end + emulator::Microseconds(3));
}

INSTANTIATE_TEST_SUITE_P(Lines, WaitVerticalRetraceFrom,
                         testing::Values(WaitCase{"ActiveDisplay", 100, 0},
                                         WaitCase{"Blanking", 405, 0},
                                         WaitCase{"RetraceFirstLine", 412.1, 0},
                                         WaitCase{"RetraceLastLine", 413.9, 0},
                                         WaitCase{"JustAfterRetrace", 414.5, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WaitVerticalRetrace, PollsFreelyThenWithInterruptsDisabledUntilTheEnd)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    // Disabled beforehand, so that reads logged in the first loop show whether the routine touched
    // the flag before its own disable.
    pc::DisableInterrupts();
    emulator::AccessLog access_log;
    const std::vector<emulator::Access>& log = access_log.accesses;
    pc.machine.SystemBus().Attach(access_log);
    WaitVerticalRetrace();

    // The shortest possible sequence is a read, the disable, a read and the enable.
    ASSERT_GE(log.size(), 4u);
    size_t i = 0;
    for (; log[i].kind == Kind::In; ++i) {
        EXPECT_EQ(log[i].address, 0x3DAu);
        EXPECT_FALSE(log[i].interrupts_enabled) << "the first loop leaves the flag alone";
    }
    // The next check looks at the entry before i, which exists only if at least one read was
    // logged.
    ASSERT_GT(i, 0u);
    EXPECT_EQ(log[i - 1].value & 0x08u, 0x08u) << "first loop ends on a retrace";
    ASSERT_EQ(log[i].kind, Kind::DisableInterrupts);
    for (++i; log[i].kind == Kind::In; ++i) {
        EXPECT_FALSE(log[i].interrupts_enabled);
    }
    EXPECT_EQ(log[i - 1].value & 0x08u, 0u) << "second loop ends after the retrace";
    EXPECT_EQ(log[i].kind, Kind::EnableInterrupts);
    // Nothing may follow the enable: i is its index, so i + 1 is the length of the log.
    EXPECT_EQ(i + 1, log.size());
}

} // namespace
