// The adapter's colours as video encoders take them: Y'CbCr of ITU-R BT.601
// in limited range (Y' 16 to 235, Cb and Cr 16 to 240 around 128), the
// matrix ffmpeg assumes for pictures of this size.
#pragma once

#include "emulator/frame.hpp"

#include <cstdint>
#include <vector>

namespace recorder {

struct Ycbcr
{
    uint8_t luma;
    uint8_t blue_difference;
    uint8_t red_difference;
    bool operator==(const Ycbcr&) const = default;
};

Ycbcr Rec601(emulator::Rgb colour);

// The picture as three planes, Y' then Cb then Cr, a byte per pixel each:
// each of its 256 colours converted once.
void PlanarYcbcr(const emulator::Frame& picture, std::vector<uint8_t>& planes);

} // namespace recorder
