// 16-bit two's-complement arithmetic that wraps modulo 65536, whatever the
// width of int. The sums are taken in unsigned arithmetic, which wraps by
// definition, and converted back, which C++20 defines as modular.
#pragma once

#include <stdint.h>

inline constexpr int16_t Add16(int16_t a, int16_t b)
{
    return static_cast<int16_t>(
        static_cast<uint16_t>(0u + static_cast<uint16_t>(a) + static_cast<uint16_t>(b)));
}

inline constexpr int16_t Multiply16(int16_t a, int16_t b)
{
    return static_cast<int16_t>(
        static_cast<uint16_t>(1u * static_cast<uint16_t>(a) * static_cast<uint16_t>(b)));
}

inline constexpr uint16_t AddUnsigned16(uint16_t a, uint16_t b)
{
    return static_cast<uint16_t>(0u + a + b);
}
