// The adapter's CPU side and the picture it derives from its registers.
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <array>

using runs::VirtualPc;

namespace {

TEST(Ports, ThatNothingAnswersReadFFAndIgnoreWrites)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    // 3B4h/3B5h/3BAh are the monochrome addresses, unused while the colour
    // addresses are selected.
    for (const uint16_t port :
         std::array<uint16_t, 7>{0x0000, 0x0080, 0x3B4, 0x3B5, 0x3BA, 0x3C3, 0xFFFF}) {
        // Writes 00h because an unused port must read FFh: a port that stored the byte would give
        // itself away.
        pc::OutPort(port, 0x00);
        EXPECT_EQ(pc::InPort(port), 0xFF) << std::hex << port;
    }
    // Indices past the last register read FFh and write nowhere.
    pc::OutPort(0x3C4, 0x07);
    pc::OutPort(0x3C5, 0x00);
    EXPECT_EQ(pc::InPort(0x3C5), 0xFF);
    EXPECT_EQ(pc.ShownPicture().width, 320u) << "picture unharmed";
}

TEST(Ports, WordWritePutsTheLowByteOnThePortAndTheHighByteOnTheNext)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    // The low byte 02h selects the map mask register and the high byte 05h becomes its value,
    // enabling planes 0 and 2.
    pc::OutPortWord(0x3C4, 0x0502);
    EXPECT_EQ(pc::InPort(0x3C4), 0x02);
    EXPECT_EQ(pc::InPort(0x3C5), 0x05);
    EXPECT_EQ(pc.machine.Adapter().sequencer.MapMask(), 0x05);
}

TEST(Dac, KeepsComponentsAsWrittenShowsSixBitsAndWrapsItsIndex)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    // Sets the write index once. Three writes to 3C9h fill red, green and blue of one entry and
    // then advance the index, so the first three values go to entry 255 and the next three to
    // entry 0.
    pc::OutPort(0x3C8, 255);
    for (const int component : {65, 130, 255, 64, 1, 250}) {
        pc::OutPort(0x3C9, static_cast<uint8_t>(component));
    }
    const auto& entries = pc.machine.Adapter().dac.Entries();
    EXPECT_EQ(entries[255].red, 65);
    EXPECT_EQ(entries[255].blue, 255);
    EXPECT_EQ(entries[0].red, 64) << "the index wraps from 255 to 0";
    EXPECT_EQ(entries[0].blue, 250);
    // Only the low six bits are shown, expanded by repeating their top bits: 65 gives level 1 and
    // 1 << 2 is 4, while 250 gives level 58 and 58 << 2 | 58 >> 4 is 235.
    const auto& colours = pc.ShownPicture().colours;
    EXPECT_EQ(colours[255], (emulator::Rgb{4, 8, 255})); // 1, 2, 63
    EXPECT_EQ(colours[0], (emulator::Rgb{0, 4, 235}));   // 0, 1, 58
}

TEST(Window, WideStoresPutTheLowByteFirstAndWrapAtTheEndOfTheSegment)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    // Starts two bytes before the end of the 64 KB segment, so 11h and 22h fit and 33h and 44h
    // continue at offsets 0 and 1.
    pc::StoreVideoDword(0xFFFE, 0x44332211);
    pc::StoreVideoWord(0x0100, 0xBBAA);
    EXPECT_EQ(pc.Chain4Byte(0xFFFE), 0x11);
    EXPECT_EQ(pc.Chain4Byte(0xFFFF), 0x22);
    EXPECT_EQ(pc.Chain4Byte(0x0000), 0x33);
    EXPECT_EQ(pc.Chain4Byte(0x0001), 0x44);
    EXPECT_EQ(pc.Chain4Byte(0x0100), 0xAA);
    EXPECT_EQ(pc.Chain4Byte(0x0101), 0xBB);
}

TEST(Mode13h, ChainFourStoresReachPlaneOffsetMod4AndShowAsPixelXY)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    for (uint16_t offset = 0; offset < 64000; ++offset) {
        // The extra offset / 320 adds one per row, so neighbouring rows differ by 193 modulo 256
        // and a picture shifted by a whole row would not match.
        pc::StoreVideoByte(offset, static_cast<uint8_t>(offset * 7 + offset / 320));
    }
    auto& memory = pc.machine.Adapter().memory;
    // Offset 321 is pixel 1 of row 1. Its low two bits select plane 1 and are cleared in the
    // address, giving 320; the value is 2248 modulo 256, or 200.
    EXPECT_EQ(memory[1][320], static_cast<uint8_t>(321 * 7 + 1));
    EXPECT_EQ(memory[0][321], 0) << "plane address keeps its low two bits clear";
    const auto& picture = pc.ShownPicture();
    ASSERT_EQ(picture.width, 320u);
    ASSERT_EQ(picture.height, 200u);
    for (unsigned y = 0; y < 200; ++y) {
        for (unsigned x = 0; x < 320; ++x) {
            const unsigned offset = y * 320 + x;
            ASSERT_EQ(picture.Pixel(x, y), static_cast<uint8_t>(offset * 7 + offset / 320))
                << x << "," << y;
        }
    }
}

// Mode 13h turned unchained by its registers alone: chain 4 off, odd/even
// off, byte addressing. The picture follows.
void Unchain()
{
    // Each entry is an index port, a register index and its value. The sequencer and graphics
    // changes alter how the CPU's stores reach the planes; the two CRT controller changes alter
    // how the picture is fetched. Both sides must change together, or stores and pixels no longer
    // line up.
    const std::array<std::array<uint16_t, 3>, 5> changes = {{{0x3C4, 0x04, 0x06},
                                                             {0x3CE, 0x05, 0x40},
                                                             {0x3CE, 0x06, 0x05},
                                                             {0x3D4, 0x14, 0x00},
                                                             {0x3D4, 0x17, 0xE3}}};
    for (const auto& [port, index, value] : changes) {
        // The index goes out first because it selects the register that the value on the next port
        // reaches.
        pc::OutPort(port, static_cast<uint8_t>(index));
        pc::OutPort(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value));
    }
}

TEST(Unchained, ByteAtOffsetKOfRowYPaintsTheFourPixelsItsMapMaskEnables)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    Unchain();
    pc::OutPortWord(0x3C4, 0x0F02); // all four planes
    pc::StoreVideoByte(80 * 7 + 5, 0x2A);
    pc::OutPortWord(0x3C4, 0x0402); // plane 2 alone
    // The last byte of row 9 covers pixels 316 to 319; with plane 2 alone enabled, only pixel 318
    // is painted.
    pc::StoreVideoByte(80 * 9 + 79, 0x11);
    const auto& picture = pc.ShownPicture();
    ASSERT_EQ(picture.width, 320u);
    // Pixels 16 to 19 come from the byte before, at offset 4, and show that the store did not
    // spill to the left.
    for (unsigned x = 16; x <= 23; ++x) {
        EXPECT_EQ(picture.Pixel(x, 7), (x >= 20 ? 0x2A : 0)) << x;
    }
    EXPECT_EQ(picture.Pixel(318, 9), 0x11);
    EXPECT_EQ(picture.Pixel(317, 9), 0);
    EXPECT_EQ(picture.Pixel(319, 9), 0);
}

TEST(Unchained, PictureIsPlaneXMod4AtY80PlusXDiv4)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    Unchain();
    auto& memory = pc.machine.Adapter().memory;
    for (unsigned plane = 0; plane < 4; ++plane) {
        for (unsigned address = 0; address < 16000; ++address) {
            // Filled directly, so the map mask plays no part. The step of 50 tells the planes
            // apart: pixel 5 of row 1 is plane 1 at address 81, which holds 243 + 50, or 37 modulo
            // 256.
            memory[plane][address] = static_cast<uint8_t>(address * 3 + plane * 50);
        }
    }
    const auto& picture = pc.ShownPicture();
    for (unsigned y = 0; y < 200; ++y) {
        for (unsigned x = 0; x < 320; ++x) {
            const unsigned address = y * 80 + x / 4;
            ASSERT_EQ(picture.Pixel(x, y), static_cast<uint8_t>(address * 3 + (x % 4) * 50));
        }
    }
}

TEST(Registers, AWrongBitShowsAsAWrongPicture)
{
    // Chain 4 cleared and nothing else: a byte stored at offset 4 reaches all
    // four planes, and doubleword addressing still fetches address 4 for
    // pixels 4 to 7, so one store paints four pixels.
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    pc::OutPort(0x3C4, 0x04);
    pc::OutPort(0x3C5, 0x06);
    // With chain 4 still on, this store would paint pixel 4 alone.
    pc::StoreVideoByte(4, 0x33);
    const auto& picture = pc.ShownPicture();
    // Pixels 3 and 8 belong to the neighbouring fetches at addresses 0 and 8, so they must stay 0.
    for (unsigned x = 3; x <= 8; ++x) {
        EXPECT_EQ(picture.Pixel(x, 0), (x >= 4 && x <= 7) ? 0x33 : 0) << x;
    }
}

TEST(Planar, EachPlaneGivesOneBitOfEightPixelsMostSignificantFirst)
{
    // Mode 13h with the 256-colour shift off: 16 colours, 8 pixels a
    // character clock, doubleword addressing (clock c fetches address 4c).
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    pc::OutPortWord(0x3CE, 0x0005);
    auto& vga = pc.machine.Adapter();
    constexpr std::array<uint8_t, 4> Patterns = {0b1000'0001, 0b0100'0011, 0b0010'0111,
                                                 0b1111'0000};
    for (unsigned plane = 0; plane < 4; ++plane) {
        // Address 4 is fetched by character clock 1, which covers pixels 8 to 15.
        vga.memory[plane][4] = Patterns[plane];
    }
    const auto& picture = pc.ShownPicture();
    ASSERT_EQ(picture.width, 640u);
    for (unsigned x = 8; x < 16; ++x) {
        unsigned value = 0;
        for (unsigned plane = 0; plane < 4; ++plane) {
            // Plane p supplies bit p of the value. Pixel 8 takes the top bits 1, 0, 0, 1 of planes
            // 0 to 3, giving 9; pixel 15 takes the lowest bits 1, 1, 1, 0, giving 7.
            value |= ((Patterns[plane] >> (15 - x)) & 1u) << plane;
        }
        // In 16 colours the value still passes through the attribute controller's palette, so the
        // expected pixel is the DAC index found there.
        EXPECT_EQ(picture.Pixel(x, 0), vga.attribute.DacIndex()[value]) << x;
    }
}

} // namespace
