// The beam: line and frame rate from the registers, Input Status 1 by line,
// store times, and rows fetched as the beam reaches them.
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using emulator::Picoseconds;
using runs::VirtualPc;

namespace {

TEST(Timing, BothBiosModesRun449LinesAt31469HzAnd70086Hz)
{
    for (const uint8_t mode : {uint8_t{0x03}, uint8_t{0x13}}) {
        VirtualPc pc;
        pc::BiosSetVideoMode(mode);
        const auto& timing = pc.machine.VideoBeam().Timing();
        EXPECT_NEAR(1e12 / static_cast<double>(timing.line), 31469.0, 1.0) << int{mode};
        EXPECT_EQ(timing.total_lines, 449u);
        EXPECT_EQ(timing.display_lines, 400u);
        EXPECT_EQ(timing.retrace_start, 412u);
        EXPECT_EQ(timing.retrace_lines, 2u);
        EXPECT_NEAR(1e12 / static_cast<double>(timing.Frame()), 70.086, 0.001);
    }
}

struct StatusCase
{
    double line;
    uint8_t status;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << "line " << c.line;
}

class InputStatusAtLine : public testing::TestWithParam<StatusCase>
{
};

TEST_P(InputStatusAtLine, ShowsBlankingInBit0AndRetraceInBit3)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    const auto line = pc.machine.VideoBeam().Timing().line;
    pc.machine.RunUntil(pc.machine.VideoBeam().Epoch() +
                        static_cast<Picoseconds>(GetParam().line * static_cast<double>(line)));
    EXPECT_EQ(pc::InPort(0x3DA), GetParam().status) << "line " << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, InputStatusAtLine,
                         testing::Values(StatusCase{0.5, 0x00}, StatusCase{399.9, 0x00},
                                         StatusCase{400.1, 0x01}, StatusCase{411.9, 0x01},
                                         StatusCase{412.1, 0x09}, StatusCase{413.9, 0x09},
                                         StatusCase{414.1, 0x01}, StatusCase{448.9, 0x01},
                                         StatusCase{449.1, 0x00}),
                         [](const testing::TestParamInfo<StatusCase>& c) {
                             std::string name = "Line" + std::to_string(c.param.line);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name.substr(0, name.find('_') + 2);
                         });

TEST(Timing, StoresTakeTheAdaptersBusTime)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    const Picoseconds start = pc.machine.Now();
    for (uint16_t i = 0; i < 1000; ++i) {
        pc::StoreVideoByte(i, 1);
        pc::StoreVideoWord(i, 1);
        pc::StoreVideoDword(i, 1);
    }
    EXPECT_EQ(pc.machine.Now() - start, 1000 * emulator::Nanoseconds(960 + 1920 + 3840));
}

TEST(Timing, OnePictureGoesToTheScreenAtEveryRetrace)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    const Picoseconds epoch = pc.machine.VideoBeam().Epoch();
    const auto& timing = pc.machine.VideoBeam().Timing();
    pc.machine.RunUntil(epoch + 70 * timing.Frame() + 413 * timing.line);
    EXPECT_EQ(pc.machine.VideoBeam().Retraces(), 71u);
    // The 71st retrace starts 70 x 449 + 412 lines of 800 dots at 25.175 MHz
    // after the mode set; each line is rounded to the picosecond.
    const double seconds =
        static_cast<double>(pc.machine.VideoBeam().LastPicture().time - epoch) / 1e12;
    EXPECT_NEAR(seconds, 31842 * 800 / 25.175e6, 1e-8); // a line is 3e-5 s
}

// Every picture the screen is handed, as the beam handed it.
class PictureLog final : public emulator::Screen
{
  public:
    void Present(const emulator::Frame& frame) override { pictures.push_back(frame); }
    void BeforeModeSet(const emulator::Frame& settled) override { pictures.push_back(settled); }
    std::vector<emulator::Frame> pictures;
};

// A mode change's last picture, handed on between two retraces, takes the
// next number, and its frame began at the retrace before it, as any
// picture's does.
TEST(Timing, EveryPictureHasANumberOfItsOwnAndAFrameFromItsRetrace)
{
    PictureLog log;
    VirtualPc::Setup setup;
    setup.screen = &log;
    VirtualPc pc(setup);
    pc::BiosSetVideoMode(0x13);
    const Picoseconds epoch = pc.machine.VideoBeam().Epoch();
    const emulator::BeamTiming timing = pc.machine.VideoBeam().Timing(); // mode 13h's
    pc.machine.RunUntil(epoch + timing.Frame() + 413 * timing.line);     // two retraces
    pc.machine.RunUntil(pc.machine.Now() + 100 * timing.line);
    pc::BiosSetVideoMode(0x03);
    pc.machine.RunUntil(pc.machine.Now() + timing.Frame());

    using Handed = emulator::Frame::HandedOn;
    const Handed expected[] = {Handed::AtModeSet, Handed::AtRetrace, Handed::AtRetrace,
                               Handed::AtModeSet, Handed::AtRetrace};
    ASSERT_EQ(log.pictures.size(), std::size(expected));
    for (size_t i = 0; i < log.pictures.size(); ++i) {
        EXPECT_EQ(log.pictures[i].number, i);
        EXPECT_EQ(log.pictures[i].handed_on, expected[i]) << i;
    }
    // A retrace starts 412 lines into each frame of 449.
    EXPECT_EQ(log.pictures[2].time, epoch + timing.Frame() + 412 * timing.line);
    EXPECT_EQ(log.pictures[2].frame_began, log.pictures[1].time);
    EXPECT_EQ(log.pictures[3].frame_began, log.pictures[2].time);
}

// The DOS clock as the program read it goes with every picture after the
// reading, so that a run can be repeated from any of them.
TEST(Timing, PicturesCarryTheTimeOfDayTheProgramRead)
{
    PictureLog log;
    VirtualPc::Setup setup;
    setup.screen = &log;
    setup.time_of_day = {21, 30, 5, 42};
    VirtualPc pc(setup);
    pc::BiosSetVideoMode(0x13);
    const auto& timing = pc.machine.VideoBeam().Timing();
    pc.machine.RunUntil(pc.machine.Now() + timing.Frame());
    (void)pc::ReadTimeOfDay();
    pc.machine.RunUntil(pc.machine.Now() + timing.Frame());
    pc::BiosSetVideoMode(0x03);

    ASSERT_EQ(log.pictures.size(), 4u);
    EXPECT_FALSE(log.pictures[0].time_of_day);
    EXPECT_FALSE(log.pictures[1].time_of_day);
    for (size_t i : {2u, 3u}) {
        ASSERT_TRUE(log.pictures[i].time_of_day) << i;
        const pc::TimeOfDay read = *log.pictures[i].time_of_day;
        EXPECT_EQ(std::vector<int>({read.hour, read.minute, read.second, read.hundredths}),
                  std::vector<int>({21, 30, 5, 42}))
            << i;
    }
}

TEST(Scanout, RowsShowVideoMemoryAsItWasWhenTheBeamReachedThem)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    const auto& timing = pc.machine.VideoBeam().Timing();
    // Row r is fetched on line 2r. At line 200 rows 0 to 99 are done.
    pc.machine.RunUntil(pc.machine.VideoBeam().Epoch() + 200 * timing.line + timing.line / 2);
    pc::StoreVideoByte(10 * 320, 7);  // row 10: passed
    pc::StoreVideoByte(150 * 320, 7); // row 150: still to come
    pc.machine.RunUntil(pc.machine.VideoBeam().Epoch() + 413 * timing.line);
    EXPECT_EQ(pc.machine.VideoBeam().LastPicture().Pixel(0, 10), 0);
    EXPECT_EQ(pc.machine.VideoBeam().LastPicture().Pixel(0, 150), 7);
    pc.machine.RunUntil(pc.machine.VideoBeam().Epoch() + timing.Frame() + 413 * timing.line);
    EXPECT_EQ(pc.machine.VideoBeam().LastPicture().Pixel(0, 10), 7) << "shown in the next frame";
}

} // namespace
