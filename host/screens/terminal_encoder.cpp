/*
 * Encode compares the wanted cells with those last encoded, lists the differences and renders them
 * in row order, sometimes also in colour order, keeping the shorter text. While rendering, a Pen
 * tracks the cursor and colours that the bytes so far have set up, so moves and colour changes are
 * written only where needed. Resize must come first: until then the grid is empty and Encode
 * appends nothing.
 */
#include "host/screens/terminal_encoder.hpp"

#include <algorithm>
#include <utility>

namespace host {

namespace {

// Lies above every 24-bit colour and palette index, so it equals no real colour and forces a first
// setting.
constexpr uint32_t UnknownColour = UINT32_MAX;
constexpr uint64_t UnknownCursor = UINT64_MAX;

constexpr std::string_view UpperHalf = "\u2580";
constexpr std::string_view LowerHalf = "\u2584";
constexpr std::string_view FullBlock = "\u2588";

// At least one colour must be known: with neither, the result would be ESC [ m, which resets all
// attributes.
void SetColours(uint32_t foreground, uint32_t background, ColourDepth depth, std::string& out)
{
    out.append("\x1b[");
    if (foreground != UnknownColour) {
        AppendColourParameters(out, foreground, true, depth);
    }
    if (background != UnknownColour) {
        if (foreground != UnknownColour) {
            out.push_back(';');
        }
        AppendColourParameters(out, background, false, depth);
    }
    out.push_back('m');
}

} // namespace

void ChangedCellEncoder::Resize(unsigned columns, unsigned rows, unsigned left, unsigned top)
{
    columns_ = columns;
    rows_ = rows;
    left_ = left;
    top_ = top;
    const size_t count = size_t{columns} * rows;
    // Unknown colours differ from whatever is wanted, so the next Encode sends the whole grid.
    shown_.assign(count, {UnknownColour, UnknownColour});
    next_.assign(count, {});
    changed_.clear();
    changed_.reserve(count);
    by_colour_.clear();
    by_colour_.reserve(count);
}

void ChangedCellEncoder::Encode(ColourDepth depth, std::string& out)
{
    changed_.clear();
    for (size_t i = 0; i < next_.size(); ++i) {
        const CellColours cell = next_[i];
        if (cell != shown_[i]) {
            // Ordering the pair gives a cell and its mirror image the same key: top 1 over bottom
            // 2 and top 2 over bottom 1 can share one colour setting, using the upper and the
            // lower half block.
            const auto [low, high] = std::minmax(cell.top, cell.bottom);
            changed_.push_back({uint64_t{low} << 32 | high, static_cast<uint32_t>(i)});
            // Recorded as shown before any byte is sent, so if the output is dropped, only Resize
            // makes these cells go out again.
            shown_[i] = cell;
        }
    }
    if (changed_.empty()) {
        return;
    }
    // Row order moves the cursor least; colour order sets each colour pair
    // once. A sparse picture (few colours over many places) favours the
    // second, a busy one the first: try both when colours repeat enough.
    by_colour_.assign(changed_.begin(), changed_.end());
    // Within one colour pair the index decides, so the cursor still runs forward through the grid.
    std::sort(by_colour_.begin(), by_colour_.end(), [](const Changed& a, const Changed& b) {
        return a.colours != b.colours ? a.colours < b.colours : a.index < b.index;
    });
    size_t groups = 0;
    for (size_t i = 0; i < by_colour_.size(); ++i) {
        groups += i == 0 || by_colour_[i].colours != by_colour_[i - 1].colours;
    }
    // The buffer may already hold the caller's bytes; only what follows this point is measured and
    // replaced.
    const size_t start = out.size();
    EncodeInOrder(changed_, depth, out);
    // Ten changed cells in six groups stop here, as 12 > 10; with five groups the colour order is
    // tried too.
    if (2 * groups > changed_.size()) {
        return;
    }
    alternative_.clear();
    EncodeInOrder(by_colour_, depth, alternative_);
    if (alternative_.size() < out.size() - start) {
        out.resize(start);
        out.append(alternative_);
    }
}

void ChangedCellEncoder::EncodeInOrder(std::span<const Changed> cells, ColourDepth depth,
                                       std::string& out) const
{
    // Both orders start with nothing known, so either text works whatever state the terminal was
    // left in.
    Pen pen{UnknownColour, UnknownColour, UnknownCursor};
    for (const Changed& cell : cells) {
        MoveTo(cell.index, pen, out);
        DrawCell(cell.index, pen, depth, out);
    }
}

void ChangedCellEncoder::MoveTo(uint32_t index, Pen& pen, std::string& out) const
{
    if (pen.cursor == index) {
        return;
    }
    const unsigned row = index / columns_;
    const unsigned column = index % columns_;
    if (pen.cursor != UnknownCursor && pen.cursor / columns_ == row && pen.cursor < index) {
        // Forward along the row.
        out.append("\x1b[");
        // With 80 columns, going from cell 5 to cell 9 gives ESC [ 4 C; a distance of 1 is the
        // default and needs no number.
        const auto distance = static_cast<unsigned>(index - pen.cursor);
        if (distance > 1) {
            AppendNumber(out, distance);
        }
        out.push_back('C');
    } else {
        out.append("\x1b[");
        // Terminal positions count from 1. Cell 165 of an 80-column grid at the origin is row 2,
        // column 5, sent as ESC [ 3 ; 6 H; a column of 1 is left out as the default.
        AppendNumber(out, top_ + row + 1);
        if (left_ + column > 0) {
            out.push_back(';');
            AppendNumber(out, left_ + column + 1);
        }
        out.push_back('H');
    }
    pen.cursor = index;
}

void ChangedCellEncoder::DrawCell(uint32_t index, Pen& pen, ColourDepth depth,
                                  std::string& out) const
{
    const CellColours cell = next_[index];
    std::string_view glyph;
    uint32_t foreground = UnknownColour; // the colours that must change
    uint32_t background = UnknownColour;
    if (glyphs_ == CellGlyphs::Spaces) {
        glyph = " ";
        // Only the top colour is read here, so the two halves must be equal.
        if (pen.background != cell.top) {
            background = cell.top;
        }
    } else if (cell.top == cell.bottom) {
        // One colour: a space on it, or a full block in it, whichever is set.
        if (pen.background == cell.top) {
            glyph = " ";
        } else if (pen.foreground == cell.top) {
            glyph = FullBlock;
        } else {
            glyph = " ";
            background = cell.top;
        }
    } else {
        // Upper half in the foreground, or lower half with the two swapped.
        const int upper_cost = (pen.foreground != cell.top) + (pen.background != cell.bottom);
        const int lower_cost = (pen.foreground != cell.bottom) + (pen.background != cell.top);
        // With foreground 7 and background 3 set, a cell of 3 over 7 costs 2 as an upper half but
        // 0 as a lower half. Ties take the upper.
        const bool upper = upper_cost <= lower_cost;
        glyph = upper ? UpperHalf : LowerHalf;
        const uint32_t want_foreground = upper ? cell.top : cell.bottom;
        const uint32_t want_background = upper ? cell.bottom : cell.top;
        if (pen.foreground != want_foreground) {
            foreground = want_foreground;
        }
        if (pen.background != want_background) {
            background = want_background;
        }
    }
    if (foreground != UnknownColour || background != UnknownColour) {
        SetColours(foreground, background, depth, out);
        // A colour that was not sent stays in force, so the pen keeps its old value.
        pen.foreground = foreground != UnknownColour ? foreground : pen.foreground;
        pen.background = background != UnknownColour ? background : pen.background;
    }
    out.append(glyph);
    // In the last column the cursor waits at the margin: place it afresh.
    pen.cursor = (index + 1) % columns_ == 0 ? UnknownCursor : index + 1;
}

} // namespace host
