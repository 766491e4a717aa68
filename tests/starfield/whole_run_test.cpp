// A whole run of the starfield on the virtual clock.
#include "display/pc.hpp"
#include "starfield/starfield.hpp"
#include "tests/support/virtual_pc.hpp"

#include <gtest/gtest.h>

using testing_support::VirtualPc;

namespace {

// Counts the stars lit in each picture handed to the screen.
class StarCountingScreen : public emulator::Screen
{
  public:
    void Present(const emulator::Frame& frame) override
    {
        shown_stars = 0;
        if (frame.kind == emulator::Frame::Kind::Graphics) {
            for (const uint8_t pixel : frame.pixels) {
                shown_stars += pixel != 0;
            }
            most_stars = std::max(most_stars, shown_stars);
        }
    }
    unsigned shown_stars = 0;
    unsigned most_stars = 0;
};

class WholeRun : public testing::TestWithParam<uint8_t>
{
};

TEST_P(WholeRun, Shows901PacedFramesRestoresTheModeAndExitsWith0)
{
    auto screen = std::make_unique<StarCountingScreen>();
    StarCountingScreen& counting = *screen;
    VirtualPc::Setup setup = VirtualPc::StartingIn(GetParam());
    setup.screen = std::move(screen);
    VirtualPc pc(std::move(setup));

    EXPECT_EQ(starfield::Run(), 0);

    EXPECT_EQ(pc::BiosGetVideoMode(), GetParam());
    EXPECT_EQ(starfield::FrameCounter, 900);
    // Frame k is drawn after the k-th retrace since mode 13h was set, so the
    // run ends within frame 900's draw time after retrace 901.
    const auto& timing = pc.machine.Raster().Timing();
    const double frames =
        static_cast<double>(pc.machine.Now()) / static_cast<double>(timing.Frame());
    EXPECT_GT(frames, 901.0);
    EXPECT_LT(frames, 902.0);
    EXPECT_GT(counting.most_stars, 1000u) << "a field worth seeing";
}

INSTANTIATE_TEST_SUITE_P(StartingModes, WholeRun, testing::Values(0x03, 0x13, 0x5A));

} // namespace
