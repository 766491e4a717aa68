/*
 * Counts leading zeros, shifts with a sticky bit and turns significands in flight into finished
 * doubles. NormaliseRoundAndPack first moves the leading one to bit 62, then RoundAndPack deals
 * with overflow, subnormals and ties before it packs.
 */
#include "softfloat/soft_double_parts.hpp"

namespace softfloat::parts {

int LeadingZeros32(uint32_t a)
{
    // One bit-scan instruction on a 386.
    return a == 0 ? 32 : __builtin_clz(a);
}

int LeadingZeros(uint64_t a)
{
    const uint32_t high = static_cast<uint32_t>(a >> 32);
    if (high != 0) {
        return LeadingZeros32(high);
    }
    return 32 + LeadingZeros32(static_cast<uint32_t>(a));
}

// Counts of 0 and of 64 or more are split off because a 64-bit shift by 64 is undefined. Binary
// 1011 shifted by 2 gives 11: 10 with the sticky bit set.
uint64_t ShiftRightSticky(uint64_t a, int count)
{
    if (count == 0) {
        return a;
    }
    if (count < 64) {
        return (a >> count) | static_cast<uint64_t>((a << (64 - count)) != 0);
    }
    return static_cast<uint64_t>(a != 0);
}

// The fraction must not be zero. A fraction of 1 shifts by 52 and gets exponent -51.
void NormaliseSubnormal(uint64_t& fraction, int& exponent)
{
    const int shift = LeadingZeros(fraction) - (63 - FractionBits);
    fraction <<= shift;
    exponent = 1 - shift;
}

uint64_t RoundAndPack(bool sign, int exponent, uint64_t significand)
{
    uint64_t rounding = significand & RoundingField;
    if (exponent >= MaxExponent - 2) {
        // Rounding up at the top exponent carries into infinity.
        const bool carries = static_cast<int64_t>(significand + Half) < 0;
        if (exponent > MaxExponent - 2 || carries) {
            return Infinity(sign);
        }
    }
    if (exponent < 0) {
        // Subnormal: the result is rounded once, from the exact value.
        significand = ShiftRightSticky(significand, -exponent);
        exponent = 0;
        rounding = significand & RoundingField;
    }
    significand = (significand + Half) >> RoundingBits;
    // Adding Half took the tie upwards: 2.5 became 3 and goes back to 2, while 3.5 became 4 and
    // stays.
    if (rounding == Half) {
        significand &= ~1ull; // a tie goes to the even neighbour
    }
    if (significand == 0) {
        exponent = 0;
    }
    return Pack(sign, exponent, significand);
}

// Needs bit 63 clear, or the shift count would be negative.
uint64_t NormaliseRoundAndPack(bool sign, int exponent, uint64_t significand)
{
    const int shift = LeadingZeros(significand) - 1;
    return RoundAndPack(sign, exponent - shift, significand << shift);
}

} // namespace softfloat::parts
