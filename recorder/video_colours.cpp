/*
 * Converts the picture through a table: Rec601 does the floating-point work once for each palette
 * entry, and PlanarYcbcr then only looks up each pixel's index.
 */
#include "recorder/video_colours.hpp"

#include <array>
#include <cmath>

namespace recorder {

namespace {

uint8_t Rounded(double value)
{
    // Rounds to nearest where a bare cast would cut 40.966 to 40. Rec601's results stay within 16
    // to 240, so they fit a byte.
    return static_cast<uint8_t>(std::lround(value));
}

} // namespace

Ycbcr Rec601(emulator::Rgb colour)
{
    // The matrix of BT.601 (Kr 0.299, Kb 0.114) scaled to 219 steps of
    // luma and 224 of each colour difference.
    const double red = colour.red / 255.0;
    const double green = colour.green / 255.0;
    const double blue = colour.blue / 255.0;
    // Pure blue gives 40.966, 240 and 109.786, stored as 41, 240, 110. White gives 235, 128, 128.
    return {Rounded(16 + 65.481 * red + 128.553 * green + 24.966 * blue),
            Rounded(128 - 37.797 * red - 74.203 * green + 112.0 * blue),
            Rounded(128 + 112.0 * red - 93.786 * green - 18.214 * blue)};
}

void PlanarYcbcr(const emulator::Frame& picture, std::vector<uint8_t>& planes)
{
    std::array<Ycbcr, 256> converted;
    for (size_t index = 0; index < converted.size(); ++index) {
        converted[index] = Rec601(picture.colours[index]);
    }
    const size_t pixels = picture.pixels.size();
    // Sized before the pointers are taken, since growing may move the buffer.
    planes.resize(3 * pixels);
    uint8_t* luma = planes.data();
    uint8_t* blue_difference = luma + pixels;
    uint8_t* red_difference = blue_difference + pixels;
    for (size_t i = 0; i < pixels; ++i) {
        const Ycbcr colour = converted[picture.pixels[i]];
        luma[i] = colour.luma;
        blue_difference[i] = colour.blue_difference;
        red_difference[i] = colour.red_difference;
    }
}

} // namespace recorder
