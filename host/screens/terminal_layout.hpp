// Where the adapter's picture sits in a terminal. A cell holds two pixels,
// one above the other, and is about twice as tall as wide, so those pixels
// are square: the picture keeps the 4:3 shape a monitor gives it.
#pragma once

#include "presentation/geometry.hpp"

#include <cstdint>
#include <vector>

namespace host {

// The largest 4:3 area that fits `columns` x `rows` cells, centred; in
// terminal pixels: x and width count columns, y and height half rows.
presentation::Rect FitPicture(unsigned columns, unsigned rows);

// The cells that are drawn at all: the whole terminal up to a size at which
// every pixel of the largest picture has cells of its own (640 x 480 pixels);
// a larger terminal gets that many cells, centred, and nothing round them.
// In cells: x and width count columns, y and height rows.
inline constexpr unsigned MaximumGridColumns = 640;
inline constexpr unsigned MaximumGridRows = 240;
presentation::Rect ClampGrid(unsigned columns, unsigned rows);

// The source pixels one terminal pixel stands for along an axis: [first,
// end), empty in the border. Shrinking, the spans share out every source
// pixel, so none is lost; enlarging, each holds the pixel under its centre.
struct SourceSpan
{
    uint32_t first = 0;
    uint32_t end = 0;
    bool operator==(const SourceSpan&) const = default;
};
void SpanAxis(unsigned terminal_size, unsigned offset, unsigned span, unsigned source_size,
              std::vector<SourceSpan>& spans);

} // namespace host
