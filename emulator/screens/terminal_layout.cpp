#include "emulator/screens/terminal_layout.hpp"

#include <algorithm>

namespace emulator {

PictureFit FitPicture(unsigned columns, unsigned rows)
{
    const unsigned pixel_rows = 2 * rows;
    PictureFit fit;
    fit.width = std::min(columns, pixel_rows * 4 / 3);
    // Rounded to the nearest pixel row; never taller than the terminal.
    fit.height = std::min(pixel_rows, (fit.width * 3 + 2) / 4);
    if (fit.width == 0 || fit.height == 0) {
        return {};
    }
    fit.left = (columns - fit.width) / 2;
    fit.top = (pixel_rows - fit.height) / 2;
    return fit;
}

void MapAxis(unsigned terminal_size, unsigned offset, unsigned span, unsigned source_size,
             std::vector<uint32_t>& map)
{
    map.assign(terminal_size, OutsidePicture);
    if (span == 0 || source_size == 0) {
        return;
    }
    for (unsigned i = 0; i < span && offset + i < terminal_size; ++i) {
        // The source pixel under the centre of the terminal pixel.
        const uint64_t centre = (2 * uint64_t{i} + 1) * source_size / (2 * uint64_t{span});
        map[offset + i] = static_cast<uint32_t>(centre);
    }
}

} // namespace emulator
