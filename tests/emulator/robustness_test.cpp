// Whatever a program writes where, the emulated PC keeps running: random
// ports, values, offsets and modes, with the beam running on through
// whatever timing and layout they leave. The sanitizer build checks that
// nothing here reads or writes out of range.
#include "display/pc.hpp"
#include "tests/support/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <random>

using testing_support::VirtualPc;

namespace {

TEST(Robustness, RandomAccessesNeverBreakTheMachine)
{
    VirtualPc pc;
    std::mt19937 random(20261213);
    auto draw = [&random](unsigned limit) { return static_cast<unsigned>(random() % limit); };
    // Mostly the adapter's own ports, so that registers really change.
    auto port = [&]() -> uint16_t {
        return draw(4) == 0 ? static_cast<uint16_t>(draw(0x10000))
                            : static_cast<uint16_t>(0x3B0 + draw(0x30));
    };
    for (int step = 0; step < 200000; ++step) {
        switch (draw(8)) {
        case 0:
            pc::OutPort(port(), static_cast<uint8_t>(draw(256)));
            break;
        case 1:
            pc::OutPortWord(port(), static_cast<uint16_t>(draw(0x10000)));
            break;
        case 2:
            (void)pc::InPort(port());
            break;
        case 3:
            pc::StoreVideoByte(static_cast<uint16_t>(draw(0x10000)),
                               static_cast<uint8_t>(draw(256)));
            break;
        case 4:
            pc::StoreVideoDword(static_cast<uint16_t>(draw(0x10000)),
                                static_cast<uint32_t>(random()));
            break;
        case 5:
            if (draw(200) == 0) {
                pc::BiosSetVideoMode(static_cast<uint8_t>(draw(256)));
            }
            break;
        case 6:
            if (draw(50) == 0) {
                const char text[] = "\r\n\b\ax";
                pc::WriteConsole(text, static_cast<uint16_t>(draw(sizeof text)));
            }
            break;
        default:
            pc.machine.RunUntil(pc.machine.Now() + emulator::Microseconds(draw(3000)));
            break;
        }
    }
    // Back to a known mode, the machine shows its picture again.
    pc::BiosSetVideoMode(0x13);
    const uint64_t before = pc.machine.Raster().Retraces();
    pc.machine.RunUntil(pc.machine.Now() + 3 * pc.machine.Raster().Timing().Frame());
    EXPECT_GE(pc.machine.Raster().Retraces(), before + 2);
    EXPECT_EQ(pc.machine.Raster().LastPicture().width, 320u);
}

} // namespace
