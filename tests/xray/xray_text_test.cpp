// The X-ray's layout, lettering and register text: panels that fit and keep
// apart, glyphs that cannot be mistaken for one another, the raw registers
// of a mode against its documented values, and lines a caller gives in
// place of the legend.
#include "emulator/bios_video.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_registers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

namespace xray = ::xray;

TEST(XrayLayout, PanelsFitThePictureAndKeepApart)
{
    struct Panel
    {
        const char* name;
        presentation::Rect rect;
    };
    // The registers' area holds 17 decoded lines, a heading and 14 raw
    // ones, each at most 22 characters.
    const presentation::Rect registers{xray::RegistersArea.x, xray::RegistersArea.y,
                                       22 * xray::CharacterWidth, 33 * xray::CharacterHeight};
    const Panel panels[] = {
        {"picture", xray::PicturePanel}, {"beam", xray::BeamPanel},
        {"band", xray::OffPictureBand},  {"palette", xray::PalettePanel},
        {"planes", xray::PlanesPanel},   {"written", xray::WrittenPanel},
        {"registers", registers},        {"timeline", xray::TimelinePanel},
        {"text", xray::TextArea},
    };
    for (const Panel& a : panels) {
        EXPECT_LE(a.rect.Right(), xray::Width) << a.name;
        EXPECT_LE(a.rect.Bottom(), xray::Height) << a.name;
        for (const Panel& b : panels) {
            const bool apart = a.rect.Right() <= b.rect.x || b.rect.Right() <= a.rect.x ||
                               a.rect.Bottom() <= b.rect.y || b.rect.Bottom() <= a.rect.y;
            EXPECT_TRUE(&a == &b || apart) << a.name << " and " << b.name;
        }
    }
    EXPECT_GE(xray::TextArea.width, 100 * xray::CharacterWidth);
    EXPECT_GE(xray::TextArea.height, 5 * xray::CharacterHeight);
    // The band under the strip keeps clear of the planes' labels above them.
    EXPECT_LT(xray::OffPictureBand.Bottom(), xray::PlanesPanel.y - xray::LabelAbove);
}

// In the 200-row modes (449 scan lines, each row scanned twice) each row
// of the strip stands for the picture's row level with it.
TEST(XrayLayout, TheStripsRowsAreLevelWithThePicturesRows)
{
    for (unsigned row = 0; row < 200; ++row) {
        EXPECT_EQ(xray::BeamPanel.y + 2 * row * xray::BeamPanel.height / 449,
                  xray::PicturePanel.y + row)
            << row;
    }
}

// The dots of one character, drawn alone.
std::vector<uint8_t> DotsOf(char c)
{
    std::vector<uint8_t> image(static_cast<size_t>(xray::CharacterWidth) * xray::CharacterHeight,
                               0);
    xray::DrawText(image, xray::CharacterWidth, 0, 0, std::string(1, c), 1);
    return image;
}

unsigned DotsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    unsigned apart = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        apart += a[i] != b[i];
    }
    return apart;
}

TEST(XrayFont, EveryCharacterTheXrayUsesHasAGlyphOfItsOwn)
{
    const std::string used = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:;.,'-+=/()%>#?";
    const std::vector<uint8_t> unknown = DotsOf('?');
    for (size_t i = 0; i < used.size(); ++i) {
        const std::vector<uint8_t> glyph = DotsOf(used[i]);
        if (used[i] != '?') {
            EXPECT_NE(glyph, unknown) << used[i] << " has no glyph";
        }
        for (size_t j = i + 1; j < used.size(); ++j) {
            EXPECT_NE(glyph, DotsOf(used[j])) << used[i] << " and " << used[j];
        }
    }
    // Lower case shows as capitals; a character with no glyph as '?'.
    EXPECT_EQ(DotsOf('m'), DotsOf('M'));
    EXPECT_EQ(DotsOf('~'), unknown);
    EXPECT_EQ(DotsOf(' '), std::vector<uint8_t>(unknown.size(), 0));
}

TEST(XrayFont, LookAlikesStandApartByMoreThanADotOrTwo)
{
    const char* pairs[] = {"0O", "0D", "1I", "1L", "5S", "8B", "2Z", "MN", "MH", "NH",
                           "EF", "PR", "CG", "OQ", "UV", "VY", "6G", "9G", "7T"};
    for (const char* pair : pairs) {
        EXPECT_GE(DotsApart(DotsOf(pair[0]), DotsOf(pair[1])), 3u) << pair;
    }
}

// A graphics picture of the mode the BIOS has set, nothing stored.
struct ModeView
{
    explicit ModeView(uint8_t mode)
    {
        emulator::BiosVideo(vga).SetMode(mode);
        picture.kind = emulator::Frame::Kind::Graphics;
        picture.width = 320;
        picture.height = 200;
        picture.pixels.assign(picture.width * picture.height, 0);
    }
    emulator::AdapterView View() const
    {
        return {picture, vga, vga.Timing(), stores, written_planes, written_entries};
    }

    emulator::Vga vga;
    emulator::Frame picture;
    std::vector<emulator::StoreEvent> stores;
    std::vector<uint8_t> written_planes = std::vector<uint8_t>(0x10000, 0);
    std::array<bool, 256> written_entries{};
};

TEST(XrayRegisters, RawRegistersOfMode13hAreItsDocumentedValues)
{
    ModeView mode(0x13);
    const std::vector<std::string> expected = {
        "3C4 00: 03 01 0F 00 0E",
        "3CE 00: 00 00 00 00 00",
        "3CE 05: 40 05 0F FF",
        "3D4 00: 5F 4F 50 82 54",
        "3D4 05: 80 BF 1F 00 41",
        "3D4 0A: 00 00 00 00 00",
        "3D4 0F: 00 9C 8E 8F 28",
        "3D4 14: 40 96 B9 A3 FF",
        "3C0 00: 00 01 02 03 04",
        "3C0 05: 05 06 07 08 09",
        "3C0 0A: 0A 0B 0C 0D 0E",
        "3C0 0F: 0F 41 00 0F 00",
        "3C0 14: 00",
        "3C2: 63  3C6: FF",
    };
    EXPECT_EQ(xray::RawRegisterLines(mode.vga), expected);

    // With the monochrome addresses selected the CRT controller answers at
    // 3B4.
    mode.vga.Out(emulator::Vga::MiscOutputWritePort, 0x62);
    const std::vector<std::string> mono = xray::RawRegisterLines(mode.vga);
    EXPECT_EQ(mono[3], "3B4 00: 5F 4F 50 82 54");
    EXPECT_EQ(mono.back(), "3C2: 62  3C6: FF");
}

TEST(XrayRegisters, DecodedValuesOfMode13hCarryTheirUnits)
{
    const ModeView mode(0x13);
    const std::vector<std::string> lines = xray::RegisterLines(mode.View());
    for (const char* line :
         {"PICTURE 320X200 PIXELS", "H TOTAL 100 CHARACTERS", "V TOTAL 449 LINES",
          "ROW HEIGHT 2 LINES", "DOT CLOCK 25.175 MHZ", "FRAME 14.27 MS"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    for (const std::string& line : lines) {
        EXPECT_LE(line.size() * xray::CharacterWidth, xray::RegistersArea.width) << line;
    }
}

// The text area's pixels: 1 where the label colour is.
std::vector<uint8_t> TextAreaOf(const emulator::Frame& xray)
{
    std::vector<uint8_t> area;
    for (unsigned y = xray::TextArea.y; y < xray::TextArea.Bottom(); ++y) {
        for (unsigned x = xray::TextArea.x; x < xray::TextArea.Right(); ++x) {
            area.push_back(xray.PixelColour(x, y) == xray::LabelColour);
        }
    }
    return area;
}

TEST(XrayComposer, GivenLinesTakeTheLegendsPlace)
{
    const ModeView mode(0x13);
    const std::vector<std::string> probe = {"A0000 WRITTEN AT 1.2345 S", "", "MAP MASK 0F"};
    emulator::Frame with_probe;
    xray::Compose(mode.View(), probe, with_probe);

    std::vector<uint8_t> expected(static_cast<size_t>(xray::TextArea.width) * xray::TextArea.height,
                                  0);
    for (size_t line = 0; line < probe.size(); ++line) {
        xray::DrawText(expected, xray::TextArea.width, 0,
                       static_cast<unsigned>(line) * xray::CharacterHeight, probe[line], 1);
    }
    EXPECT_EQ(TextAreaOf(with_probe), expected);

    emulator::Frame with_legend;
    xray::Compose(mode.View(), {}, with_legend);
    emulator::Frame plain;
    xray::Compose(mode.View(), plain);
    EXPECT_EQ(with_legend.pixels, plain.pixels);
    EXPECT_NE(TextAreaOf(plain), expected);
}

} // namespace
