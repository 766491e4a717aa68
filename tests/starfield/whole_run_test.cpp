// A whole run of the starfield on the virtual clock, from three starting
// modes; the pictures themselves are pinned by the timedemo.
#include "display/pc.hpp"
#include "starfield/starfield.hpp"
#include "tests/support/virtual_pc.hpp"

#include <gtest/gtest.h>

using testing_support::VirtualPc;

namespace {

class WholeRun : public testing::TestWithParam<uint8_t>
{
};

TEST_P(WholeRun, Shows901PacedFramesRestoresTheModeAndExitsWith0)
{
    VirtualPc pc(VirtualPc::StartingIn(GetParam()));

    EXPECT_EQ(starfield::Run(), 0);

    EXPECT_EQ(pc::BiosGetVideoMode(), GetParam());
    EXPECT_EQ(starfield::FrameCounter, 900);
    // Frame k is drawn after the k-th retrace since mode 13h was set, so the
    // run ends within frame 900's draw time after retrace 901.
    const auto& timing = pc.machine.VideoBeam().Timing();
    const double frames =
        static_cast<double>(pc.machine.Now()) / static_cast<double>(timing.Frame());
    EXPECT_GT(frames, 901.0);
    EXPECT_LT(frames, 902.0);
}

INSTANTIATE_TEST_SUITE_P(StartingModes, WholeRun, testing::Values(0x03, 0x13, 0x5A));

} // namespace
