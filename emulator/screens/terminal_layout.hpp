// Where the adapter's picture sits in a terminal. A cell holds two pixels,
// one above the other, and is about twice as tall as wide, so those pixels
// are square: the picture keeps the 4:3 shape a monitor gives it.
#pragma once

#include <cstdint>
#include <vector>

namespace emulator {

// The picture's place in terminal pixels: columns across, half rows down.
struct PictureFit
{
    unsigned left = 0;
    unsigned top = 0;
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const PictureFit&) const = default;
};

// The largest 4:3 area that fits `columns` x `rows` cells, centred.
PictureFit FitPicture(unsigned columns, unsigned rows);

// Which source pixel each terminal pixel shows, for one axis: the source
// coordinate, or OutsidePicture in the border.
inline constexpr uint32_t OutsidePicture = UINT32_MAX;
void MapAxis(unsigned terminal_size, unsigned offset, unsigned span, unsigned source_size,
             std::vector<uint32_t>& map);

} // namespace emulator
