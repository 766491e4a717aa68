#include "display/display.hpp"
#include "plasma/plasma.hpp"

namespace plasma {

namespace {
constexpr uint16_t RedRampStart = 128;
constexpr uint16_t FadeStart = 192;
constexpr uint16_t PaletteSize = 256;
constexpr uint8_t StartBlue = 250;
} // namespace

void BuildPlasmaPalette()
{
    // Components run past 63 on purpose: the DAC keeps their low six bits,
    // which turns the ramps into sawtooths.
    const uint8_t green = 0;
    uint8_t red = 0;
    uint8_t blue = StartBlue;
    uint16_t i = 0;
    for (; i < RedRampStart; ++i) {
        SetPaletteEntry(i, red, green, blue);
        blue = static_cast<uint8_t>(blue - 2);
    }
    for (; i < FadeStart; ++i) {
        SetPaletteEntry(i, red, green, blue);
        red = static_cast<uint8_t>(red + 3);
    }
    for (; i < PaletteSize; ++i) {
        SetPaletteEntry(i, red, green, blue);
        red = static_cast<uint8_t>(red - 1);
        blue = static_cast<uint8_t>(blue - 1);
    }
}

} // namespace plasma
