// Whatever a program writes where, the emulated PC keeps running: random
// ports, values, offsets and modes, with the beam running on through
// whatever timing and layout they leave. The sanitizer build checks that
// nothing here reads or writes out of range.
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <random>

using runs::VirtualPc;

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
    const uint64_t before = pc.machine.VideoBeam().Retraces();
    pc.machine.RunUntil(pc.machine.Now() + 3 * pc.machine.VideoBeam().Timing().Frame());
    EXPECT_GE(pc.machine.VideoBeam().Retraces(), before + 2);
    EXPECT_EQ(pc.machine.VideoBeam().LastPicture().width, 320u);
}

// A register that changes the picture's shape, written while the beam is
// inside the picture: the rows fetched for the rest of that frame keep the
// shape it started with, and the next frame takes the new one.
struct MidFrameWrite
{
    const char* name;
    uint16_t index_port;
    uint8_t index;
    uint8_t value;
    unsigned next_width; // in pixels, from the written registers
};

void PrintTo(const MidFrameWrite& write, std::ostream* out)
{
    *out << write.name;
}

class ShapeChangedMidFrame : public testing::TestWithParam<MidFrameWrite>
{
};

TEST_P(ShapeChangedMidFrame, KeepsThePictureLaidOutToTheEndOfTheFrame)
{
    const MidFrameWrite& write = GetParam();
    VirtualPc pc(VirtualPc::StartingIn(0x13));
    // Registers 0 to 7 of the CRT controller unprotected; the retrace ends on
    // the same line, so the beam runs on undisturbed.
    pc::OutPort(0x3D4, 0x11);
    pc::OutPort(0x3D5, 0x0E);
    const emulator::Picoseconds epoch = pc.machine.VideoBeam().Epoch();
    pc.machine.RunUntil(epoch + emulator::Milliseconds(1));
    pc::OutPort(write.index_port, write.index);
    pc::OutPort(static_cast<uint16_t>(write.index_port + 1), write.value);
    // A mode-13h frame lasts 14.27 ms; its retrace starts at line 412.
    pc.machine.RunUntil(epoch + emulator::Milliseconds(14));
    const emulator::Frame& torn = pc.machine.VideoBeam().LastPicture();
    EXPECT_EQ(torn.width, 320u);
    EXPECT_EQ(torn.pixels.size(), 320u * 200u);
    pc.machine.RunUntil(epoch + emulator::Milliseconds(29));
    const emulator::Frame& next = pc.machine.VideoBeam().LastPicture();
    EXPECT_EQ(next.width, write.next_width);
    EXPECT_EQ(next.pixels.size(), static_cast<size_t>(next.width) * next.height);
}

// 80 character clocks a row: 4 pixels each in 256 colours, 8 in 16 colours.
INSTANTIATE_TEST_SUITE_P(
    Registers, ShapeChangedMidFrame,
    testing::Values(MidFrameWrite{"GraphicsModeTo16Colours", 0x3CE, 0x05, 0x00, 640},
                    MidFrameWrite{"HorizontalDisplayEndWider", 0x3D4, 0x01, 0x9F, 640},
                    MidFrameWrite{"HorizontalDisplayEndNarrower", 0x3D4, 0x01, 0x27, 160}),
    [](const testing::TestParamInfo<MidFrameWrite>& param) { return param.param.name; });

} // namespace
