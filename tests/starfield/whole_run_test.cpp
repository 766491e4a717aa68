// A whole run of the starfield on the virtual clock, from three starting
// modes; the pictures themselves are pinned by the timedemo.
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"
#include "starfield/starfield.hpp"

#include <gtest/gtest.h>

#include <sstream>

using runs::VirtualPc;

namespace {

// The starting mode, as a number so that test lists show it as one.
class WholeRun : public testing::TestWithParam<unsigned>
{
};

TEST_P(WholeRun, Shows901PacedFramesRestoresTheModeAndExitsWith0)
{
    const auto mode = static_cast<uint8_t>(GetParam());
    VirtualPc pc(VirtualPc::StartingIn(mode));

    EXPECT_EQ(starfield::Run(), 0);

    EXPECT_EQ(pc::BiosGetVideoMode(), mode);
    EXPECT_EQ(starfield::FrameCounter, 900);
    // Frame k is drawn after the k-th retrace since mode 13h was set, so the
    // run ends within frame 900's draw time after retrace 901.
    const auto& timing = pc.machine.VideoBeam().Timing();
    const double frames =
        static_cast<double>(pc.machine.Now()) / static_cast<double>(timing.Frame());
    EXPECT_GT(frames, 901.0);
    EXPECT_LT(frames, 902.0);
}

INSTANTIATE_TEST_SUITE_P(StartingModes, WholeRun, testing::Values(0x03u, 0x13u, 0x5Au),
                         [](const testing::TestParamInfo<unsigned>& mode) {
                             std::ostringstream name;
                             name << "Mode" << std::hex << std::uppercase << mode.param;
                             return name.str();
                         });

} // namespace
