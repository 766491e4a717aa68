// The fields of a double's bit pattern and the steps every operation shares:
// packing, rounding to nearest even, normalising.
//
// A significand in flight carries ten bits below the last bit that is kept,
// the lowest of them sticky (set when anything nonzero was shifted out), and
// its leading one at bit 62 when normal. Its exponent is then one less than
// the biased exponent of the result, so that packing adds the leading one
// into the exponent field.
#pragma once

#include <stdint.h>

namespace softfloat::parts {

constexpr int FractionBits = 52;
constexpr int SignShift = 63;
constexpr int MaxExponent = 0x7FF;
constexpr int ExponentBias = 0x3FF;
constexpr uint64_t HiddenBit = 1ull << FractionBits;
constexpr uint64_t FractionField = HiddenBit - 1;
constexpr uint64_t QuietBit = 1ull << (FractionBits - 1);
constexpr uint64_t DefaultNan = 0xFFF8000000000000ull;
constexpr int RoundingBits = 10;
constexpr uint64_t RoundingField = (1u << RoundingBits) - 1;
constexpr uint64_t Half = 1u << (RoundingBits - 1);

inline bool SignOf(uint64_t a)
{
    return (a >> SignShift) != 0;
}

inline int ExponentOf(uint64_t a)
{
    return static_cast<int>((a >> FractionBits) & MaxExponent);
}

inline uint64_t FractionOf(uint64_t a)
{
    return a & FractionField;
}

inline bool IsNan(uint64_t a)
{
    return ExponentOf(a) == MaxExponent && FractionOf(a) != 0;
}

inline uint64_t Pack(bool sign, int exponent, uint64_t significand)
{
    return (static_cast<uint64_t>(sign) << SignShift) +
           (static_cast<uint64_t>(exponent) << FractionBits) + significand;
}

inline uint64_t Infinity(bool sign)
{
    return Pack(sign, MaxExponent, 0);
}

// The first NaN operand, quietened.
inline uint64_t PropagateNan(uint64_t a, uint64_t b)
{
    return (IsNan(a) ? a : b) | QuietBit;
}

int LeadingZeros(uint64_t a);
int LeadingZeros32(uint32_t a);

// Shifts right by `count`, keeping in bit 0 whether any one was shifted out.
uint64_t ShiftRightSticky(uint64_t a, int count);

// A subnormal's fraction made normal: leading one at bit 52, and the exponent
// that goes with it.
void NormaliseSubnormal(uint64_t& fraction, int& exponent);

uint64_t RoundAndPack(bool sign, int exponent, uint64_t significand);
uint64_t NormaliseRoundAndPack(bool sign, int exponent, uint64_t significand);

} // namespace softfloat::parts
