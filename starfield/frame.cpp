#include "display/pc.hpp"
#include "display/wrap16.hpp"
#include "starfield/starfield.hpp"

namespace starfield {

void EraseStars()
{
    // Every star erases where it was last drawn, even if it was off-screen
    // since: 4400 stores instead of clearing 64,000 bytes.
    for (uint16_t i = 0; i < StarCount; ++i) {
        pc::StoreVideoByte(LastOffset[i], 0);
    }
}

void DrawStars()
{
    for (uint16_t i = 0; i < StarCount; ++i) {
        const Star& star = Stars[i];
        const int16_t x = Add16(star.x, DriftOffset);
        const int16_t y = Add16(star.y, DriftOffset);
        // Depth wraps to 1..512 by masking the 16-bit sum, never by division.
        const int16_t depth = static_cast<int16_t>((Add16(star.z, DepthOffset) & 511) + 1);
        // Signed division truncates toward zero; the unsigned comparisons
        // reject negative columns and rows along with those past the edge.
        const uint16_t column = AddUnsigned16(static_cast<uint16_t>(x / depth), ScreenWidth / 2);
        const uint16_t row = AddUnsigned16(static_cast<uint16_t>(y / depth), ScreenHeight / 2);
        if (column >= ScreenWidth || row >= ScreenHeight) {
            continue;
        }
        const uint16_t offset = AddUnsigned16(RowOffset[row], column);
        LastOffset[i] = offset;
        pc::StoreVideoByte(offset, static_cast<uint8_t>((depth >> 3) & 63));
    }
}

void AdvanceDrift()
{
    DriftPhase = static_cast<uint16_t>((DriftPhase + 1) % WaveLength);
    DepthPhase = static_cast<uint16_t>((DepthPhase + 2) % WaveLength);
    DriftOffset = Multiply16(3, WaveTable[DriftPhase]);
    DepthOffset = static_cast<int16_t>(WaveTable[DepthPhase] / 180);
}

} // namespace starfield
