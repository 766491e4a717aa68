/*
 * Computes centred areas in integer arithmetic and maps terminal pixels to source pixels along one
 * axis at a time.
 */
#include "host/screens/terminal_layout.hpp"

#include <algorithm>

namespace host {

presentation::Rect FitPicture(unsigned columns, unsigned rows)
{
    const unsigned pixel_rows = 2 * rows;
    presentation::Rect fit;
    // For 80 x 24 cells there are 48 pixel rows: width is min(80, 64) = 64, height 48 and x 8.
    fit.width = std::min(columns, pixel_rows * 4 / 3);
    // Rounded to the nearest pixel row; never taller than the terminal.
    fit.height = std::min(pixel_rows, (fit.width * 3 + 2) / 4);
    if (fit.width == 0 || fit.height == 0) {
        return {};
    }
    fit.x = (columns - fit.width) / 2;
    fit.y = (pixel_rows - fit.height) / 2;
    return fit;
}

presentation::Rect ClampGrid(unsigned columns, unsigned rows)
{
    presentation::Rect grid;
    grid.width = std::min(columns, MaximumGridColumns);
    grid.height = std::min(rows, MaximumGridRows);
    grid.x = (columns - grid.width) / 2;
    grid.y = (rows - grid.height) / 2;
    return grid;
}

void SpanAxis(unsigned terminal_size, unsigned offset, unsigned span, unsigned source_size,
              std::vector<SourceSpan>& spans)
{
    spans.assign(terminal_size, SourceSpan{});
    if (span == 0 || source_size == 0) {
        return;
    }
    const uint64_t source = source_size;
    for (unsigned i = 0; i < span && offset + i < terminal_size; ++i) {
        auto first = static_cast<uint32_t>(i * source / span);
        auto end = static_cast<uint32_t>((i + uint64_t{1}) * source / span);
        // Source 2 over span 4 at i = 2 gives first = end = 1; the centre, 5 * 2 / 8 = 1, makes it
        // [1, 2). Shrinking 5 to 2 gives [0, 2) and [2, 5) without coming here.
        if (end <= first) {
            // Enlarging: the source pixel under the centre.
            first = static_cast<uint32_t>((2 * uint64_t{i} + 1) * source / (2 * uint64_t{span}));
            end = first + 1;
        }
        spans[offset + i] = {first, end};
    }
}

} // namespace host
