// The picture brought down to a terminal's cells: single-pixel stars that
// must survive any shrinking, a smooth ramp that must stay smooth, and a
// terminal far larger than anything worth drawing.
#include "host/screens/terminal_picture.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

emulator::Frame BlankFrame(unsigned width, unsigned height)
{
    emulator::Frame frame;
    frame.kind = emulator::Frame::Kind::Graphics;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(size_t{width} * height, 0);
    return frame;
}

// The terminal pixel (column, pixel row) of a composed grid.
uint32_t TerminalPixel(ChangedCellEncoder& encoder, unsigned column, unsigned pixel_row)
{
    const CellColours& cell = encoder.Cells()[(pixel_row / 2) * encoder.Columns() + column];
    return pixel_row % 2 == 0 ? cell.top : cell.bottom;
}

struct PaneCase
{
    unsigned columns;
    unsigned rows;
};

void PrintTo(const PaneCase& pane, std::ostream* out)
{
    *out << pane.columns << "x" << pane.rows;
}

class SmallPane : public ::testing::TestWithParam<PaneCase>
{
};

// 16 x 8 stars of one pixel, 20 pixels apart across and 25 down: in a pane
// of 80 x 24 a terminal pixel stands for 5 x 4 source pixels, and the pixel
// under its centre would show only one star in twenty.
TEST_P(SmallPane, ShowsEverySinglePixelStar)
{
    const auto [columns, rows] = GetParam();
    emulator::Frame frame = BlankFrame(320, 200);
    frame.colours[1] = {255, 255, 255};
    struct Star
    {
        unsigned x, y;
    };
    std::vector<Star> stars;
    for (unsigned y = 7; y < 200; y += 25) {
        for (unsigned x = 3; x < 320; x += 20) {
            frame.pixels[y * 320 + x] = 1;
            stars.push_back({x, y});
        }
    }
    TerminalPicture picture(ColourDepth::TrueColour);
    ChangedCellEncoder encoder;
    picture.LayOut(columns, rows, 320, 200, encoder);
    picture.Compose(frame, encoder);

    const presentation::Rect fit = FitPicture(columns, rows);
    unsigned lit = 0;
    for (unsigned y = 0; y < 2 * rows; ++y) {
        for (unsigned x = 0; x < columns; ++x) {
            const uint32_t colour = TerminalPixel(encoder, x, y);
            EXPECT_TRUE(colour == White || colour == Black) << x << "," << y;
            lit += colour == White;
        }
    }
    EXPECT_EQ(lit, stars.size());
    // Each star near where it falls in proportion.
    for (const Star& star : stars) {
        const unsigned x = fit.x + star.x * fit.width / 320;
        const unsigned y = fit.y + star.y * fit.height / 200;
        bool seen = false;
        for (unsigned dy = 0; dy < 3; ++dy) {
            for (unsigned dx = 0; dx < 3; ++dx) {
                const unsigned px = std::min(x + dx, x < 1 ? 0u : x - 1 + dx);
                const unsigned py = std::min(y + dy, y < 1 ? 0u : y - 1 + dy);
                seen = seen ||
                       (px < columns && py < 2 * rows && TerminalPixel(encoder, px, py) == White);
            }
        }
        EXPECT_TRUE(seen) << "star at " << star.x << "," << star.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, SmallPane,
                         ::testing::Values(PaneCase{80, 24}, PaneCase{160, 50}, PaneCase{40, 12}),
                         [](const ::testing::TestParamInfo<PaneCase>& pane) {
                             return std::to_string(pane.param.columns) + "x" +
                                    std::to_string(pane.param.rows);
                         });

// Spaces instead of half blocks: one pixel a cell, lit wherever either half
// of the half-block picture is lit, so every star still shows.
TEST(TerminalPicture, SpacesShowEveryStarOnePixelACell)
{
    emulator::Frame frame = BlankFrame(320, 200);
    frame.colours[1] = {255, 255, 255};
    unsigned stars = 0;
    for (unsigned y = 7; y < 200; y += 25) {
        for (unsigned x = 3; x < 320; x += 20) {
            frame.pixels[y * 320 + x] = 1;
            ++stars;
        }
    }
    TerminalPicture halves(ColourDepth::TrueColour);
    ChangedCellEncoder half_cells;
    halves.LayOut(80, 24, 320, 200, half_cells);
    halves.Compose(frame, half_cells);
    TerminalPicture spaces(ColourDepth::TrueColour, CellGlyphs::Spaces);
    ChangedCellEncoder space_cells(CellGlyphs::Spaces);
    spaces.LayOut(80, 24, 320, 200, space_cells);
    spaces.Compose(frame, space_cells);

    unsigned lit = 0;
    for (size_t i = 0; i < space_cells.Cells().size(); ++i) {
        const CellColours cell = space_cells.Cells()[i];
        const CellColours halves_cell = half_cells.Cells()[i];
        EXPECT_EQ(cell.top, cell.bottom) << i;
        const bool either = halves_cell.top == White || halves_cell.bottom == White;
        EXPECT_EQ(cell.top, either ? White : Black) << i;
        lit += cell.top == White;
    }
    EXPECT_EQ(lit, stars);
}

// A ramp of 256 blues across 133 terminal columns: every column brighter
// than the one before, by no more than the two or three values it covers.
TEST(TerminalPicture, KeepsASmoothRampSmooth)
{
    emulator::Frame frame = BlankFrame(256, 192);
    for (unsigned value = 0; value < 256; ++value) {
        frame.colours[value] = {0, 0, static_cast<uint8_t>(value)};
    }
    for (unsigned y = 0; y < 192; ++y) {
        for (unsigned x = 0; x < 256; ++x) {
            frame.pixels[y * 256 + x] = static_cast<uint8_t>(x);
        }
    }
    TerminalPicture picture(ColourDepth::TrueColour);
    ChangedCellEncoder encoder;
    picture.LayOut(160, 50, 256, 192, encoder);
    picture.Compose(frame, encoder);
    const presentation::Rect fit = FitPicture(160, 50);
    for (unsigned y = 0; y < 100; ++y) {
        uint32_t previous = TerminalPixel(encoder, fit.x, y);
        for (unsigned x = fit.x + 1; x < fit.Right(); ++x) {
            const uint32_t blue = TerminalPixel(encoder, x, y);
            ASSERT_GT(blue, previous) << x << "," << y;
            ASSERT_LE(blue - previous, 3u) << x << "," << y;
            previous = blue;
        }
    }
}

// 65535 x 65535 cells: 640 x 240 of them are drawn, centred, addressed
// where they are.
TEST(TerminalPicture, DrawsAHugeTerminalsCentreOnly)
{
    emulator::Frame frame = BlankFrame(320, 200);
    TerminalPicture picture(ColourDepth::TrueColour);
    ChangedCellEncoder encoder;
    picture.LayOut(65535, 65535, 320, 200, encoder);
    EXPECT_EQ(encoder.Columns(), MaximumGridColumns);
    EXPECT_EQ(encoder.Rows(), MaximumGridRows);
    picture.Compose(frame, encoder);
    std::string out;
    encoder.Encode(ColourDepth::TrueColour, out);
    EXPECT_EQ(out.rfind("\x1b[32648;32448H", 0), 0u) << out.substr(0, 20);
}

} // namespace
} // namespace host
