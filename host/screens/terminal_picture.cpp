#include "host/screens/terminal_picture.hpp"

#include <algorithm>

namespace host {

namespace {

// Keys hold a pixel value in their low byte and compare by brightness first.
constexpr unsigned ValueBits = 8;
constexpr uint32_t ValueMask = (1u << ValueBits) - 1;
constexpr uint32_t NoKey = 0; // below every key: value 0 at brightness 0 ties it

// Rec. 709 luma weights in 256ths.
uint32_t Brightness(emulator::Rgb colour)
{
    return 54u * colour.red + 183u * colour.green + 19u * colour.blue;
}

} // namespace

void TerminalPicture::LayOut(unsigned columns, unsigned rows, unsigned width, unsigned height,
                             ChangedCellEncoder& encoder)
{
    width_ = width;
    height_ = height;
    const presentation::Rect grid = ClampGrid(columns, rows);           // in cells
    const presentation::Rect fit = FitPicture(grid.width, grid.height); // in terminal pixels
    SpanAxis(grid.width, fit.x, fit.width, width, column_spans_);
    SpanAxis(2 * grid.height, fit.y, fit.height, height, row_spans_);
    reduced_.assign(size_t{grid.width} * height, NoKey);
    encoder.Resize(grid.width, grid.height, grid.x, grid.y);
}

void TerminalPicture::UpdateColours(const std::array<emulator::Rgb, 256>& colours)
{
    // Palettes change seldom; the 256-colour search is worth skipping.
    if (colours_known_ && colours == colours_seen_) {
        return;
    }
    for (uint32_t value = 0; value < colours.size(); ++value) {
        keys_[value] = Brightness(colours[value]) << ValueBits | value;
        terminal_colours_[value] = TerminalColour(colours[value], depth_);
    }
    colours_seen_ = colours;
    colours_known_ = true;
}

void TerminalPicture::Compose(const emulator::Frame& frame, ChangedCellEncoder& encoder)
{
    UpdateColours(frame.colours);
    const unsigned grid_columns = encoder.Columns();
    if (encoder.Cells().empty()) {
        return; // a terminal with no room
    }
    // Across first: each source row's brightest key within each column span.
    for (unsigned y = 0; y < height_; ++y) {
        const uint8_t* row = frame.pixels.data() + size_t{y} * width_;
        uint32_t* reduced = reduced_.data() + size_t{y} * grid_columns;
        for (unsigned column = 0; column < grid_columns; ++column) {
            const SourceSpan span = column_spans_[column];
            uint32_t brightest = NoKey;
            for (uint32_t x = span.first; x < span.end; ++x) {
                brightest = std::max(brightest, keys_[row[x]]);
            }
            reduced[column] = brightest;
        }
    }
    // Then down, two terminal pixels a cell.
    const uint32_t border = TerminalColour({0, 0, 0}, depth_);
    const auto pixel = [&](unsigned column, SourceSpan rows) {
        if (rows.first == rows.end || column_spans_[column].first == column_spans_[column].end) {
            return border;
        }
        uint32_t brightest = NoKey;
        for (uint32_t y = rows.first; y < rows.end; ++y) {
            brightest = std::max(brightest, reduced_[size_t{y} * grid_columns + column]);
        }
        return terminal_colours_[brightest & ValueMask];
    };
    CellColours* cell = encoder.Cells().data();
    for (unsigned row = 0; row < encoder.Rows(); ++row) {
        const SourceSpan top = row_spans_[2 * row];
        const SourceSpan bottom = row_spans_[2 * row + 1];
        if (glyphs_ == CellGlyphs::Spaces) {
            // One pixel for the cell's both halves: the spans run on.
            const SourceSpan both = top.first == top.end ? bottom
                                    : bottom.first == bottom.end
                                        ? top
                                        : SourceSpan{top.first, bottom.end};
            for (unsigned column = 0; column < grid_columns; ++column) {
                const uint32_t colour = pixel(column, both);
                *cell++ = {colour, colour};
            }
            continue;
        }
        for (unsigned column = 0; column < grid_columns; ++column) {
            *cell++ = {pixel(column, top), pixel(column, bottom)};
        }
    }
}

} // namespace host
