// The program registry held to whole runs on the virtual clock: the picture
// period to the times of the pictures the beam hands over, the measured run
// length to the end of a run that scans out, and the starfield's frames to
// the retraces it waits for.
#include "runs/program_run.hpp"
#include "runs/programs.hpp"
#include "tests/support/program_printing.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using runs::Program;

TEST(ProgramRegistry, NamesEachProgramOnceAndKnowsNoOtherName)
{
    std::set<std::string_view> names;
    for (const Program program : runs::Programs) {
        EXPECT_EQ(runs::ProgramNamed(runs::NameOf(program)), program);
        names.insert(runs::NameOf(program));
    }
    EXPECT_EQ(names.size(), runs::Programs.size());
    for (const char* other : {"", "Starfield", "plasma ", "starfield.exe", "tetris"}) {
        EXPECT_FALSE(runs::ProgramNamed(other)) << other;
    }
}

// Keeps the time of every graphics picture handed over at a retrace.
class RetraceTimes final : public emulator::Screen
{
  public:
    void Present(const emulator::Frame& picture) override
    {
        if (picture.kind == emulator::Frame::Kind::Graphics) {
            times.push_back(picture.time);
        }
    }
    std::vector<emulator::Picoseconds> times;
};

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};

class WholeRun : public testing::TestWithParam<Program>
{
};

TEST_P(WholeRun, ShowsAPictureEachPeriodAndEndsWhenTheMeasureSays)
{
    const Program program = GetParam();
    RetraceTimes screen;
    const runs::Finished finished = runs::RunOnVirtualClock(program, screen, Noon);
    ASSERT_EQ(finished.exit_code, 0);
    ASSERT_GT(screen.times.size(), 100u);

    // The program sets its mode once: from then on, one picture a frame.
    const emulator::Picoseconds period = runs::PicturePeriodOf(program);
    for (size_t i = 1; i < screen.times.size(); ++i) {
        ASSERT_EQ(screen.times[i] - screen.times[i - 1], period) << "picture " << i;
    }
    EXPECT_NEAR(1e12 / static_cast<double>(period), 70.086, 0.001);

    EXPECT_EQ(runs::MeasureRunLength(program, Noon), finished.ended_at);
}

INSTANTIATE_TEST_SUITE_P(Programs, WholeRun, testing::ValuesIn(runs::Programs),
                         [](const testing::TestParamInfo<Program>& program) {
                             return std::string(runs::NameOf(program.param));
                         });

// The starfield draws each frame after a retrace, from the first after its
// mode set on: its run ends within the last frame's drawing after that many
// retraces. Its stars, scattered from the time of day, move the end.
TEST(StarfieldRun, LastsItsFramesInRetracesWhateverTheTimeOfDay)
{
    const Program starfield = Program::Starfield;
    const auto period = static_cast<double>(runs::PicturePeriodOf(starfield));
    const auto frames = static_cast<double>(runs::FramesOf(starfield));
    std::set<emulator::Picoseconds> lengths;
    for (const pc::TimeOfDay time_of_day : {Noon, pc::TimeOfDay{12, 34, 56, 78}}) {
        const emulator::Picoseconds length = runs::MeasureRunLength(starfield, time_of_day);
        EXPECT_GT(static_cast<double>(length) / period, frames);
        EXPECT_LT(static_cast<double>(length) / period, frames + 1);
        lengths.insert(length);
    }
    EXPECT_EQ(lengths.size(), 2u) << "the same end at two times of day";
}

} // namespace
