#include "emulator/bios_palettes.hpp"

#include <cstddef>
#include <cstdint>

namespace emulator {

namespace {

// An EGA colour number rgbRGB as DAC levels: capitals two thirds, small
// letters one third of full intensity.
DacEntry EgaColour(unsigned n)
{
    auto level = [n](unsigned primary, unsigned secondary) {
        return static_cast<uint8_t>(((n >> primary) & 1u) * 42 + ((n >> secondary) & 1u) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

// The EGA colour numbers of the sixteen text colours (brown is 14h).
constexpr uint8_t TextColours[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

constexpr uint8_t GreyRamp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// One ring of the hue wheel: five levels from the weakest component to the
// strongest. Full, two-thirds and one-third saturation at each of the
// high, medium and low intensities.
using Ring = std::array<uint8_t, 5>;
constexpr Ring Rings[9] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};

constexpr size_t HuesPerRing = 24;
constexpr size_t StepsPerSide = 4;

// Hue h of a ring, going blue, magenta, red, yellow, green, cyan and back:
// on each of the six sides one component moves between the weakest and the
// strongest level while the other two stay put.
DacEntry Hue(const Ring& ring, size_t h)
{
    const uint8_t low = ring.front();
    const uint8_t high = ring.back();
    const uint8_t rising = ring[h % StepsPerSide];
    const uint8_t falling = ring[ring.size() - 1 - h % StepsPerSide];
    switch (h / StepsPerSide) {
    case 0:
        return {rising, low, high}; // red rises: blue to magenta
    case 1:
        return {high, low, falling}; // blue falls: magenta to red
    case 2:
        return {high, rising, low}; // green rises: red to yellow
    case 3:
        return {falling, high, low}; // red falls: yellow to green
    case 4:
        return {low, high, rising}; // blue rises: green to cyan
    default:
        return {low, falling, high}; // green falls: cyan to blue
    }
}

} // namespace

std::array<DacEntry, 256> TextPalette()
{
    std::array<DacEntry, 256> palette{};
    for (unsigned i = 0; i < 64; ++i) {
        palette[i] = EgaColour(i);
    }
    return palette;
}

std::array<DacEntry, 256> DefaultPalette256()
{
    std::array<DacEntry, 256> palette{};
    for (size_t i = 0; i < 16; ++i) {
        palette[i] = EgaColour(TextColours[i]);
        palette[16 + i] = {GreyRamp[i], GreyRamp[i], GreyRamp[i]};
    }
    size_t next = 32;
    for (const Ring& ring : Rings) {
        for (size_t h = 0; h < HuesPerRing; ++h) {
            palette[next++] = Hue(ring, h);
        }
    }
    return palette; // entries 248 to 255 stay black
}

} // namespace emulator
