// Multiplication and division of the significands, exact before one rounding.
#include "softfloat/soft_double.hpp"
#include "softfloat/soft_double_parts.hpp"

namespace softfloat {

using namespace parts;

namespace {

struct Wide
{
    uint64_t high;
    uint64_t low;
};

// The 128-bit product from four 32 x 32-bit products, so that a 16-bit
// target needs no helper of its own for it.
Wide MultiplyWide(uint64_t a, uint64_t b)
{
    const uint64_t a_low = static_cast<uint32_t>(a);
    const uint64_t a_high = a >> 32;
    const uint64_t b_low = static_cast<uint32_t>(b);
    const uint64_t b_high = b >> 32;
    const uint64_t low = a_low * b_low;
    const uint64_t middle_a = a_high * b_low;
    const uint64_t middle_b = a_low * b_high;
    uint64_t high = a_high * b_high;
    const uint64_t middle = middle_a + middle_b;
    if (middle < middle_a) {
        high += 1ull << 32;
    }
    const uint64_t result_low = low + (middle << 32);
    high += (middle >> 32) + static_cast<uint64_t>(result_low < low);
    return {high, result_low};
}

// floor(dividend * 2^64 / divisor), with bit 0 set when there is a
// remainder; needs dividend < divisor. Long division, one bit at a time: no
// 64-bit division helper is needed.
uint64_t DivideWide(uint64_t dividend, uint64_t divisor)
{
    uint64_t quotient = 0;
    uint64_t remainder = dividend;
    for (int bit = 0; bit < 64; ++bit) {
        const bool carry = static_cast<int64_t>(remainder) < 0;
        remainder <<= 1;
        quotient <<= 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return quotient | static_cast<uint64_t>(remainder != 0);
}

bool IsZero(int exponent, uint64_t fraction)
{
    return exponent == 0 && fraction == 0;
}

} // namespace

uint64_t Multiply(uint64_t a, uint64_t b)
{
    int a_exponent = ExponentOf(a);
    int b_exponent = ExponentOf(b);
    uint64_t a_fraction = FractionOf(a);
    uint64_t b_fraction = FractionOf(b);
    const bool sign = SignOf(a) != SignOf(b);
    if (a_exponent == MaxExponent || b_exponent == MaxExponent) {
        if (IsNan(a) || IsNan(b)) {
            return PropagateNan(a, b);
        }
        if (IsZero(a_exponent, a_fraction) || IsZero(b_exponent, b_fraction)) {
            return DefaultNan; // zero times infinity
        }
        return Infinity(sign);
    }
    if (IsZero(a_exponent, a_fraction) || IsZero(b_exponent, b_fraction)) {
        return Pack(sign, 0, 0);
    }
    if (a_exponent == 0) {
        NormaliseSubnormal(a_fraction, a_exponent);
    }
    if (b_exponent == 0) {
        NormaliseSubnormal(b_fraction, b_exponent);
    }
    int exponent = a_exponent + b_exponent - ExponentBias;
    const Wide product =
        MultiplyWide((a_fraction | HiddenBit) << 10, (b_fraction | HiddenBit) << 11);
    uint64_t significand = product.high | static_cast<uint64_t>(product.low != 0);
    if (static_cast<int64_t>(significand << 1) >= 0) {
        significand <<= 1;
        --exponent;
    }
    return RoundAndPack(sign, exponent, significand);
}

uint64_t Divide(uint64_t a, uint64_t b)
{
    int a_exponent = ExponentOf(a);
    int b_exponent = ExponentOf(b);
    uint64_t a_fraction = FractionOf(a);
    uint64_t b_fraction = FractionOf(b);
    const bool sign = SignOf(a) != SignOf(b);
    if (IsNan(a) || IsNan(b)) {
        return PropagateNan(a, b);
    }
    if (a_exponent == MaxExponent) {
        return b_exponent == MaxExponent ? DefaultNan : Infinity(sign);
    }
    if (b_exponent == MaxExponent) {
        return Pack(sign, 0, 0);
    }
    if (IsZero(b_exponent, b_fraction)) {
        return IsZero(a_exponent, a_fraction) ? DefaultNan : Infinity(sign);
    }
    if (IsZero(a_exponent, a_fraction)) {
        return Pack(sign, 0, 0);
    }
    if (a_exponent == 0) {
        NormaliseSubnormal(a_fraction, a_exponent);
    }
    if (b_exponent == 0) {
        NormaliseSubnormal(b_fraction, b_exponent);
    }
    int exponent = a_exponent - b_exponent + ExponentBias - 2;
    uint64_t dividend = (a_fraction | HiddenBit) << 10;
    const uint64_t divisor = (b_fraction | HiddenBit) << 11;
    if (divisor <= dividend + dividend) {
        dividend >>= 1;
        ++exponent;
    }
    return RoundAndPack(sign, exponent, DivideWide(dividend, divisor));
}

} // namespace softfloat
