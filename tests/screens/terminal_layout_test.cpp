// Where the picture goes in a terminal of a given size, and which source
// pixel each terminal pixel shows.
#include "emulator/screens/terminal_colour.hpp"
#include "emulator/screens/terminal_layout.hpp"

#include <gtest/gtest.h>

namespace emulator {
namespace {

struct FitCase
{
    unsigned columns;
    unsigned rows;
    PictureFit expected;
};

TEST(TerminalLayout, FitsTheLargest4By3PictureAndCentresIt)
{
    const FitCase cases[] = {
        {80, 24, {8, 0, 64, 48}},     // height decides, centred across
        {160, 50, {13, 0, 133, 100}}, // 133 x 99.75 rounds to 100 rows
        {100, 100, {0, 62, 100, 75}}, // width decides, centred down
        {40, 10, {7, 0, 26, 20}},     // 26.67 columns round down
        {1, 1, {0, 0, 1, 1}},
        {0, 10, {}}, // no room: nothing drawn
        {10, 0, {}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitPicture(c.columns, c.rows), c.expected) << c.columns << " x " << c.rows;
    }
}

TEST(TerminalLayout, MapsEachTerminalPixelToTheSourcePixelUnderItsCentre)
{
    struct Case
    {
        unsigned terminal, offset, span, source;
        std::vector<uint32_t> expected;
    };
    constexpr uint32_t Out = OutsidePicture;
    const Case cases[] = {
        {4, 1, 2, 4, {Out, 1, 3, Out}}, // halved, with a border each side
        {4, 0, 4, 2, {0, 0, 1, 1}},     // doubled
        {3, 0, 3, 3, {0, 1, 2}},        // one to one
        {2, 0, 0, 320, {Out, Out}},     // nothing fits
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> map;
        MapAxis(c.terminal, c.offset, c.span, c.source, map);
        EXPECT_EQ(map, c.expected) << c.terminal << " " << c.offset << " " << c.span;
    }
    // 320 columns into 133 stay in range and keep their order.
    std::vector<uint32_t> map;
    MapAxis(160, 13, 133, 320, map);
    EXPECT_EQ(map[13], 1u);
    EXPECT_EQ(map[145], 318u);
    EXPECT_EQ(map[146], Out);
}

TEST(TerminalColour, ChoosesTheDepthFromColorterm)
{
    EXPECT_EQ(ColourDepthFor("truecolor"), ColourDepth::TrueColour);
    EXPECT_EQ(ColourDepthFor("24bit"), ColourDepth::TrueColour);
    EXPECT_EQ(ColourDepthFor(nullptr), ColourDepth::Palette256);
    EXPECT_EQ(ColourDepthFor(""), ColourDepth::Palette256);
    EXPECT_EQ(ColourDepthFor("yes"), ColourDepth::Palette256);
}

TEST(TerminalColour, FallsBackToTheNearestOf256)
{
    struct Case
    {
        Rgb colour;
        uint32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 16},     {{255, 255, 255}, 231}, {{255, 0, 0}, 196},
        {{0, 0, 240}, 21},   {{95, 135, 175}, 67},   {{128, 128, 128}, 244},
        {{12, 12, 12}, 232}, {{0, 0, 40}, 16},       {{0, 0, 60}, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerminalColour(c.colour, ColourDepth::Palette256), c.expected)
            << int{c.colour.red} << "," << int{c.colour.green} << "," << int{c.colour.blue};
    }
    EXPECT_EQ(TerminalColour({1, 2, 3}, ColourDepth::TrueColour), 0x010203u);
}

} // namespace
} // namespace emulator
