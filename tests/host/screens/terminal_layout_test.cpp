// Where the picture goes in a terminal of a given size, and which source
// pixel each terminal pixel shows.
#include "host/screens/terminal_colour.hpp"
#include "host/screens/terminal_layout.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

struct FitCase
{
    unsigned columns;
    unsigned rows;
    presentation::Rect expected; // x and width in columns, y and height in half rows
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

TEST(TerminalLayout, SharesOutEverySourcePixelWhenShrinkingAndTakesTheCentreWhenEnlarging)
{
    struct Case
    {
        unsigned terminal, offset, span, source;
        std::vector<SourceSpan> expected;
    };
    const SourceSpan out{};
    const Case cases[] = {
        {4, 1, 2, 4, {out, {0, 2}, {2, 4}, out}},       // halved, with a border each side
        {3, 0, 2, 5, {{0, 2}, {2, 5}, out}},            // uneven: 2 and 3 pixels
        {4, 0, 4, 2, {{0, 1}, {0, 1}, {1, 2}, {1, 2}}}, // doubled
        {3, 0, 3, 3, {{0, 1}, {1, 2}, {2, 3}}},         // one to one
        {2, 0, 0, 320, {out, out}},                     // nothing fits
    };
    for (const Case& c : cases) {
        std::vector<SourceSpan> spans;
        SpanAxis(c.terminal, c.offset, c.span, c.source, spans);
        EXPECT_EQ(spans, c.expected) << c.terminal << " " << c.offset << " " << c.span;
    }
    // 320 columns into 53: the spans follow each other with no gap.
    std::vector<SourceSpan> spans;
    SpanAxis(64, 8, 53, 320, spans);
    uint32_t next = 0;
    for (unsigned i = 8; i < 61; ++i) {
        EXPECT_EQ(spans[i].first, next) << i;
        next = spans[i].end;
    }
    EXPECT_EQ(next, 320u);
}

TEST(TerminalLayout, DrawsAtMost640By240CellsCentredInAHugeTerminal)
{
    EXPECT_EQ(ClampGrid(80, 24), (presentation::Rect{0, 0, 80, 24}));
    EXPECT_EQ(ClampGrid(640, 240), (presentation::Rect{0, 0, 640, 240}));
    EXPECT_EQ(ClampGrid(20000, 20000), (presentation::Rect{9680, 9880, 640, 240}));
    EXPECT_EQ(ClampGrid(65535, 65535), (presentation::Rect{32447, 32647, 640, 240}));
    EXPECT_EQ(ClampGrid(0, 0), (presentation::Rect{}));
}

TEST(TerminalColour, ChoosesTheDepthFromColorterm)
{
    EXPECT_EQ(ColourDepthFor("truecolor"), ColourDepth::TrueColour);
    EXPECT_EQ(ColourDepthFor("24bit"), ColourDepth::TrueColour);
    EXPECT_EQ(ColourDepthFor(nullptr), ColourDepth::Palette256);
    EXPECT_EQ(ColourDepthFor(""), ColourDepth::Palette256);
    EXPECT_EQ(ColourDepthFor("yes"), ColourDepth::Palette256);
}

// The 256-colour palette as xterm defines it: index to colour.
emulator::Rgb PaletteColour(uint32_t index)
{
    if (index >= 232) {
        const auto level = static_cast<uint8_t>(8 + 10 * (index - 232));
        return {level, level, level};
    }
    const uint32_t cube = index - 16;
    const auto level = [](uint32_t step) {
        return static_cast<uint8_t>(step ? 55 + 40 * step : 0);
    };
    return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

TEST(TerminalColour, FallsBackToTheNearestOf256)
{
    struct Case
    {
        emulator::Rgb colour;
        uint32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 16},      {{255, 255, 255}, 231}, {{255, 0, 0}, 196},     {{0, 0, 240}, 21},
        {{95, 135, 175}, 67}, {{128, 128, 128}, 244}, {{118, 118, 118}, 243}, {{8, 8, 8}, 232},
        {{0, 0, 60}, 17},     {{100, 0, 250}, 57},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerminalColour(c.colour, ColourDepth::Palette256), c.expected)
            << int{c.colour.red} << "," << int{c.colour.green} << "," << int{c.colour.blue};
    }
    EXPECT_EQ(TerminalColour({1, 2, 3}, ColourDepth::TrueColour), 0x010203u);
}

// The plasma's dark blues: never a neutral grey, and once anything shows,
// blue and only blue.
TEST(TerminalColour, KeepsDarkBluesBlue)
{
    unsigned black = 0;
    for (unsigned blue = 1; blue < 256; ++blue) {
        const emulator::Rgb colour{0, 0, static_cast<uint8_t>(blue)};
        const uint32_t index = TerminalColour(colour, ColourDepth::Palette256);
        const emulator::Rgb shown = PaletteColour(index);
        EXPECT_LT(index, 232u) << "blue " << blue << " shown as grey " << index;
        EXPECT_EQ(shown.red, 0) << blue;
        EXPECT_EQ(shown.green, 0) << blue;
        black += shown.blue == 0;
    }
    EXPECT_LT(black, 40u) << "too many blues shown as black";
}

} // namespace
} // namespace host
