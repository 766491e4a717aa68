#include "facilities/maths.hpp"
#include "plasma/plasma.hpp"

namespace plasma {

namespace {
constexpr double Amplitude = 63.0;
constexpr double AngleStep = Pi / 128.0;
constexpr int32_t Bias = 224;
} // namespace

void BuildSineTable()
{
    // The angle is accumulated, not recomputed from the index; no product
    // lies near enough to a half for either way to change an entry.
    double angle = 0.0;
    for (uint16_t i = 0; i < SineTableSize; ++i) {
        const int32_t level = RoundToNearest(Amplitude * Sine(angle));
        SineTable[i] = static_cast<uint8_t>(level + Bias); // low eight bits
        angle += AngleStep;
    }
}

} // namespace plasma
