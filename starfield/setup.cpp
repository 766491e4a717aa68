#include "facilities/maths.hpp"
#include "facilities/random.hpp"
#include "display/pc.hpp"
#include "starfield/starfield.hpp"

namespace starfield {

void InitStarfield()
{
    DriftPhase = 0;
    DepthPhase = 0;
    DriftOffset = 0;
    DepthOffset = 0;
    BuildWaveTable();
    ScatterStars();
    for (uint16_t row = 0; row < ScreenHeight; ++row) {
        RowOffset[row] = static_cast<uint16_t>(row * ScreenWidth);
    }
}

void BuildWaveTable()
{
    // 32767 sin x cos^2 x e^(1/(x+1)) / (x+1) over x = 0 to 3 pi, multiplied
    // in this order and in double precision: single precision or another
    // order moves several entries.
    const double step = 3.0 * Pi / WaveLength;
    double x = 0.0;
    for (uint16_t i = 0; i < WaveLength; ++i) {
        const double r = 1.0 / (x + 1.0);
        double v = Exponential(r) * r;
        v = v * Cosine(x);
        v = v * Cosine(x);
        v = v * Sine(x);
        v = v * 32767.0;
        WaveTable[i] = static_cast<int16_t>(RoundToNearest(v));
        x = x + step;
    }
}

void ScatterStars()
{
    for (uint16_t i = 0; i < StarCount; ++i) {
        LastOffset[i] = 0;
    }
    const pc::TimeOfDay now = pc::ReadTimeOfDay();
    const unsigned long seconds = (now.hour * 60ul + now.minute) * 60ul + now.second;
    SeedRandom(static_cast<uint32_t>(seconds * 100ul + now.hundredths));
    // x and y run from -32768 to 32766: R(65535) never gives 65535.
    for (uint16_t i = 0; i < StarCount; ++i) {
        Stars[i].x = static_cast<int16_t>(static_cast<int32_t>(Random(65535)) - 32768);
        Stars[i].y = static_cast<int16_t>(static_cast<int32_t>(Random(65535)) - 32768);
        Stars[i].z = static_cast<int16_t>(Random(WaveLength));
    }
}

} // namespace starfield
