// A xorshift generator (shifts 13, 17, 5) on 32 bits, written in portable
// arithmetic so that every build draws the same numbers from the same seed.
#include "facilities/random.hpp"

namespace {

uint32_t State = 0x9E3779B9ul;

uint16_t NextBits()
{
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return static_cast<uint16_t>(State >> 16);
}

} // namespace

void SeedRandom(uint32_t seed)
{
    // Xorshift must never hold zero; mixing in a constant keeps seed 0 usable.
    State = seed ^ 0x9E3779B9ul;
    if (State == 0) {
        State = 0x9E3779B9ul;
    }
}

uint16_t Random(uint16_t n)
{
    // Draws at or above the largest multiple of n are rejected, so that every
    // remainder is equally likely.
    const uint32_t limit = static_cast<uint32_t>(65536ul - 65536ul % n);
    uint16_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<uint16_t>(bits % n);
}
