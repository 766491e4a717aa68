// The video BIOS: mode set and get, and console text in a text mode.
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <string>

using emulator::Frame;
using runs::VirtualPc;

namespace {

std::string RowText(const Frame& frame, unsigned row)
{
    std::string text;
    for (unsigned column = 0; column < frame.columns; ++column) {
        text += static_cast<char>(frame.Cell(row, column).character);
    }
    // In a row of spaces nothing is found and npos + 1 wraps to 0, so the result is empty. Other
    // blank-looking characters, such as 0, are kept.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(Bios, StartsInMode03hWithABlankTextScreen)
{
    VirtualPc pc;
    EXPECT_EQ(pc::BiosGetVideoMode(), 0x03);
    const Frame& frame = pc.ShownPicture();
    ASSERT_EQ(frame.kind, Frame::Kind::Text);
    EXPECT_EQ(frame.columns, 80u);
    EXPECT_EQ(frame.rows, 25u);
    EXPECT_EQ(RowText(frame, 0), "");
    EXPECT_TRUE(frame.cursor_visible);
}

TEST(Bios, Mode13hClearsEveryPixelToColour0AndReportsItself)
{
    VirtualPc pc;
    // Dirties the memory first, so that zero pixels prove the mode set cleared it.
    pc.machine.Adapter().memory.Fill(0x5A);
    pc::BiosSetVideoMode(0x13);
    EXPECT_EQ(pc::BiosGetVideoMode(), 0x13);
    const Frame& frame = pc.ShownPicture();
    ASSERT_EQ(frame.kind, Frame::Kind::Graphics);
    for (const uint8_t pixel : frame.pixels) {
        ASSERT_EQ(pixel, 0);
    }
}

TEST(Bios, AnyOtherModeIsReportedBackOnABlankScreen)
{
    for (const int number : {0x00, 0x12, 0x5A, 0x7F, 0xFF}) {
        const auto mode = static_cast<uint8_t>(number);
        VirtualPc pc;
        // Enters each mode from mode 13h, so the black text colours below must come from the
        // second mode set and not from the starting state.
        pc::BiosSetVideoMode(0x13);
        pc::BiosSetVideoMode(mode);
        EXPECT_EQ(pc::BiosGetVideoMode(), mode);
        const Frame& frame = pc.ShownPicture();
        EXPECT_FALSE(frame.cursor_visible);
        // With all text colours black, nothing is visible whatever the cells hold.
        for (const auto& colour : frame.text_colours) {
            EXPECT_EQ(colour, (emulator::Rgb{0, 0, 0})) << int{mode};
        }
    }
}

// The 256-colour default palette: text colours, greys, then the hue wheel
// from blue round to blue at three saturations and three intensities, then
// black; values as the VGA BIOS documents them.
struct PaletteCase
{
    // Index into the DAC; the colour beside it is in six-bit levels.
    unsigned entry;
    emulator::DacEntry colour;
};

TEST(Bios, Mode13hLoadsTheDefault256ColourPalette)
{
    // A hue wheel has 24 entries, so three saturations take 72: the intensities start at 32, 104
    // and 176, and black at 248. Within a wheel, red is 8 entries in and yellow 12, hence 40 and
    // 44 in the first, 64 for the paler red and 116 for the darker yellow.
    const PaletteCase cases[] = {
        {0, {0, 0, 0}},      {6, {42, 21, 0}},   {15, {63, 63, 63}}, {16, {0, 0, 0}},
        {24, {28, 28, 28}},  {31, {63, 63, 63}}, {32, {0, 0, 63}},   {36, {63, 0, 63}},
        {40, {63, 0, 0}},    {44, {63, 63, 0}},  {48, {0, 63, 0}},   {52, {0, 63, 63}},
        {55, {0, 16, 63}},   {56, {31, 31, 63}}, {64, {63, 31, 31}}, {80, {45, 45, 63}},
        {104, {0, 0, 28}},   {116, {28, 28, 0}}, {176, {0, 0, 16}},  {200, {8, 8, 16}},
        {247, {11, 12, 16}}, {248, {0, 0, 0}},   {255, {0, 0, 0}},
    };
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    const auto& entries = pc.machine.Adapter().dac.Entries();
    for (const PaletteCase& c : cases) {
        const emulator::DacEntry& shown = entries[c.entry];
        EXPECT_TRUE(shown.red == c.colour.red && shown.green == c.colour.green &&
                    shown.blue == c.colour.blue)
            << "entry " << c.entry << ": " << int{shown.red} << ", " << int{shown.green} << ", "
            << int{shown.blue};
    }
}

TEST(Bios, ModeSetWithBit7KeepsVideoMemory)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    pc::StoreVideoByte(5, 9);
    // 93h is mode 13h with bit 7 set. The pixel stored before must survive, and the mode is
    // reported with the bit still in it.
    pc::BiosSetVideoMode(0x93);
    EXPECT_EQ(pc::BiosGetVideoMode(), 0x93);
    EXPECT_EQ(pc.ShownPicture().Pixel(5, 0), 9);
}

TEST(Console, GoesToTheOutputAndOntoTheTextScreenWithItsCursor)
{
    VirtualPc pc;
    pc::BiosSetVideoMode(0x13);
    pc::BiosSetVideoMode(0x03);
    // The backspace moves the cursor back onto the d, which is then written again; ignoring it
    // would leave "Codedd by". The first line break leaves row 0 empty and the last puts the
    // cursor on row 2.
    const std::string text = "\r\nCoded\bd by\r\n";
    pc::WriteConsole(text.data(), static_cast<uint16_t>(text.size()));
    // The output receives the characters unprocessed, backspace included.
    EXPECT_EQ(pc.Console(), text);
    const Frame& frame = pc.ShownPicture();
    EXPECT_EQ(RowText(frame, 0), "");
    EXPECT_EQ(RowText(frame, 1), "Coded by");
    EXPECT_EQ(frame.Cell(1, 0).attribute, 0x07);
    EXPECT_EQ(frame.cursor_row, 2u);
    EXPECT_EQ(frame.cursor_column, 0u);
}

TEST(Console, ScrollsAtTheBottomAndWrapsLongLines)
{
    VirtualPc pc;
    std::string text;
    for (int line = 0; line < 30; ++line) {
        text += "line " + std::to_string(line) + "\r\n";
    }
    text += std::string(85, 'x');
    pc::WriteConsole(text.data(), static_cast<uint16_t>(text.size()));
    const Frame& frame = pc.ShownPicture();
    EXPECT_EQ(RowText(frame, 22), "line 29");
    EXPECT_EQ(RowText(frame, 23), std::string(80, 'x'));
    EXPECT_EQ(RowText(frame, 24), "xxxxx");
    EXPECT_EQ(frame.cursor_row, 24u);
    EXPECT_EQ(frame.cursor_column, 5u);
}

} // namespace
