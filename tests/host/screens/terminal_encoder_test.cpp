// The changed-cell encoder, read back through a model terminal: what it
// sends must leave the terminal showing the cells, touch only changed ones,
// and set each colour no more often than the picture needs.
#include "host/screens/terminal_encoder.hpp"
#include "tests/host/screens/terminal_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace host {
namespace {

using terminal_test::TerminalModel;

constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Blue = 0x0000FF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Grey = 0x808080;

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class EncoderTest : public ::testing::Test
{
  protected:
    void Start(unsigned columns, unsigned rows)
    {
        encoder.Resize(columns, rows);
        model.emplace(columns, rows);
    }
    void Fill(const std::vector<CellColours>& cells)
    {
        std::copy(cells.begin(), cells.end(), encoder.Cells().begin());
    }
    std::string Send(ColourDepth depth = ColourDepth::TrueColour)
    {
        std::string out;
        encoder.Encode(depth, out);
        model->Feed(out);
        return out;
    }
    void ExpectShown(const std::vector<CellColours>& cells)
    {
        for (unsigned i = 0; i < cells.size(); ++i) {
            const auto& cell = model->At(i % model->Columns(), i / model->Columns());
            EXPECT_EQ(cell.Top(), cells[i].top) << "cell " << i;
            EXPECT_EQ(cell.Bottom(), cells[i].bottom) << "cell " << i;
        }
    }

    ChangedCellEncoder encoder;
    std::optional<TerminalModel> model;
};

TEST_F(EncoderTest, FirstPictureIsSentWholeWithEachColourOnce)
{
    Start(3, 1);
    Fill({{Red, Blue}, {Red, Blue}, {Red, Blue}});
    EXPECT_EQ(Send(), "\x1b[1H\x1b[38;2;255;0;0;48;2;0;0;255m\u2580\u2580\u2580");
}

TEST_F(EncoderTest, SwappedAndPlainCellsReuseTheColoursInForce)
{
    Start(4, 1);
    // Lower half for the swapped pair, a space on the background, a full
    // block in the foreground: no further colour codes.
    Fill({{Red, Blue}, {Blue, Red}, {Blue, Blue}, {Red, Red}});
    EXPECT_EQ(Send(), "\x1b[1H\x1b[38;2;255;0;0;48;2;0;0;255m\u2580\u2584 \u2588");
    ExpectShown({{Red, Blue}, {Blue, Red}, {Blue, Blue}, {Red, Red}});
}

// Where the locale has no half blocks: a space on the cell's colour, and
// nothing but ASCII.
TEST_F(EncoderTest, SpacesDrawEachCellOnItsBackgroundInAsciiOnly)
{
    encoder = ChangedCellEncoder(CellGlyphs::Spaces);
    Start(5, 1);
    const std::vector<CellColours> cells{
        {Red, Red}, {Blue, Blue}, {Blue, Blue}, {Grey, Grey}, {Red, Red}};
    Fill(cells);
    for (const ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Palette256}) {
        encoder.Resize(5, 1);
        model.emplace(5, 1);
        Fill(cells);
        const std::string out = Send(depth);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        })) << out;
        EXPECT_EQ(Count(out, " "), 5u) << out;
        if (depth == ColourDepth::TrueColour) {
            ExpectShown(cells);
        }
    }
}

TEST_F(EncoderTest, SendsOnlyChangedCellsAndNothingWhenNothingChanged)
{
    Start(5, 2);
    std::vector<CellColours> cells(10, {Black, Black});
    Fill(cells);
    Send();
    EXPECT_EQ(Send(), "");

    cells[1] = {Grey, Black};
    cells[3] = {Grey, Black};
    cells[9] = {Black, Red};
    Fill(cells);
    const std::string out = Send();
    EXPECT_EQ(Count(out, "\u2580") + Count(out, "\u2584"), 3u) << out;
    EXPECT_EQ(Count(out, " "), 0u) << out;
    ExpectShown(cells);
}

TEST_F(EncoderTest, SparseCellsAreGroupedByColourSoEachCodeIsSentOnce)
{
    // Two greys scattered and alternating over a black field: row order
    // would switch colours at every cell.
    const unsigned columns = 40;
    const unsigned rows = 10;
    Start(columns, rows);
    std::vector<CellColours> cells(columns * rows, {Black, Black});
    Fill(cells);
    Send();
    for (unsigned i = 3; i < cells.size(); i += 7) {
        cells[i] = {i % 2 ? Grey : 0xC0C0C0u, Black};
    }
    Fill(cells);
    const std::string out = Send();
    EXPECT_EQ(Count(out, "38;2;128;128;128"), 1u) << out;
    EXPECT_EQ(Count(out, "38;2;192;192;192"), 1u) << out;
    ExpectShown(cells);
}

TEST_F(EncoderTest, BusyPicturesRoundTripInBothDepths)
{
    // Every cell different, rows longer than one move: checks the cursor
    // arithmetic, the last column and both colour notations.
    const unsigned columns = 9;
    const unsigned rows = 4;
    for (const ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Palette256}) {
        Start(columns, rows);
        for (unsigned frame = 0; frame < 3; ++frame) {
            std::vector<CellColours> cells(columns * rows);
            for (unsigned i = 0; i < cells.size(); ++i) {
                const uint32_t top = (i * 37 + frame * 11) % 7;
                const uint32_t bottom = (i * 13 + frame) % 5;
                // Some cells one colour, some two.
                cells[i] = {i % 4 == 0 ? top : top + 100, i % 3 == 0 ? top : bottom + 100};
            }
            Fill(cells);
            Send(depth);
            ExpectShown(cells);
        }
    }
}

} // namespace
} // namespace host
