// A whole plasma run on the virtual clock, from start to exit.
#include "plasma/plasma.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlasmaRun, Draws1501UnpacedFramesThenCreditsAndExitsWith0)
{
    runs::VirtualPc pc;
    emulator::Machine& machine = pc.machine;

    EXPECT_EQ(plasma::Run(), 0);

    EXPECT_EQ(pc.Console(), "\r\nCoded by TOBRIX ...\r\n");
    EXPECT_EQ(machine.Bios().GetMode(), 0x03);
    EXPECT_EQ(plasma::FrameCounter, plasma::FrameLimit);
    // 1501 advances: the phases after the last frame, never drawn.
    EXPECT_EQ(plasma::PhaseA, 52);
    EXPECT_EQ(plasma::PhaseB, 54);
    // Nothing stands between frames: the run lasts as long as its stores,
    // 1501 frames of 8000 words and the clear of 16,383 doublewords, plus
    // the register and BIOS accesses (under 2 ms).
    const emulator::Picoseconds stores =
        1501 * 8000 * emulator::Nanoseconds(1920) + 16383 * emulator::Nanoseconds(3840);
    EXPECT_GE(machine.Now(), stores);
    EXPECT_LT(machine.Now(), stores + emulator::Milliseconds(2));
}

} // namespace
