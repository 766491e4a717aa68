#include "display/pc.hpp"
#include "plasma/plasma.hpp"

namespace plasma {

namespace {

constexpr uint16_t PairsPerRow = RowBytes / 2;

// Byte arithmetic wraps modulo 256 whatever the width of int.
inline uint8_t Wrap8(int value)
{
    return static_cast<uint8_t>(value);
}

// Two bytes as one 16-bit store: the first lands at the lower offset.
inline uint16_t Pair(uint8_t first, uint8_t second)
{
    return static_cast<uint16_t>(second * 256u + first);
}

} // namespace

void RenderPlasmaFrame()
{
    // Relies on ClearAllPlanes having enabled all four planes: each byte
    // paints a 4 x 1 block. row_a and row_b are the phases as each row sees
    // them.
    uint8_t row_a = PhaseA;
    uint8_t row_b = PhaseB;
    uint16_t offset = 0;
    for (uint16_t y = 0; y < Rows; ++y) {
        uint8_t u = SineTable[row_a];
        uint8_t v = SineTable[row_b];
        for (uint16_t pair = 0; pair < PairsPerRow; ++pair) {
            const uint8_t first = Wrap8(SineTable[u] + SineTable[v]);
            u = Wrap8(u + 1);
            v = Wrap8(v - 1);
            const uint8_t second = Wrap8(SineTable[u] + SineTable[v]);
            u = Wrap8(u + 1);
            pc::StoreVideoWord(offset, Pair(first, second));
            offset = static_cast<uint16_t>(offset + 2);
        }
        row_a = Wrap8(row_a - 2);
        row_b = Wrap8(row_b + 1);
    }
}

void AdvancePlasmaPhases()
{
    PhaseA = Wrap8(PhaseA + 1);
    PhaseB = Wrap8(PhaseB - 2);
}

void PlasmaFrame()
{
    RenderPlasmaFrame();
    AdvancePlasmaPhases();
}

} // namespace plasma
