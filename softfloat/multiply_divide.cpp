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

// A finite operand's exponent and fraction; Normalise() gives its
// significand with the leading one at bit 52, subnormals included.
struct Operand
{
    explicit Operand(uint64_t bits) : exponent(ExponentOf(bits)), fraction(FractionOf(bits)) {}
    bool IsZero() const { return exponent == 0 && fraction == 0; }
    bool IsSpecial() const { return exponent == MaxExponent; } // infinity or NaN
    uint64_t Normalise()
    {
        if (exponent == 0) {
            NormaliseSubnormal(fraction, exponent);
        }
        return fraction | HiddenBit;
    }

    int exponent;
    uint64_t fraction;
};

} // namespace

uint64_t Multiply(uint64_t a, uint64_t b)
{
    Operand x(a);
    Operand y(b);
    const bool sign = SignOf(a) != SignOf(b);
    if (x.IsSpecial() || y.IsSpecial()) {
        if (IsNan(a) || IsNan(b)) {
            return PropagateNan(a, b);
        }
        return x.IsZero() || y.IsZero() ? DefaultNan : Infinity(sign); // zero times infinity
    }
    if (x.IsZero() || y.IsZero()) {
        return Pack(sign, 0, 0);
    }
    const Wide product = MultiplyWide(x.Normalise() << 10, y.Normalise() << 11);
    int exponent = x.exponent + y.exponent - ExponentBias;
    uint64_t significand = product.high | static_cast<uint64_t>(product.low != 0);
    if (static_cast<int64_t>(significand << 1) >= 0) {
        significand <<= 1;
        --exponent;
    }
    return RoundAndPack(sign, exponent, significand);
}

uint64_t Divide(uint64_t a, uint64_t b)
{
    Operand x(a);
    Operand y(b);
    const bool sign = SignOf(a) != SignOf(b);
    if (IsNan(a) || IsNan(b)) {
        return PropagateNan(a, b);
    }
    if (x.IsSpecial()) {
        return y.IsSpecial() ? DefaultNan : Infinity(sign);
    }
    if (y.IsSpecial()) {
        return Pack(sign, 0, 0);
    }
    if (y.IsZero()) {
        return x.IsZero() ? DefaultNan : Infinity(sign);
    }
    if (x.IsZero()) {
        return Pack(sign, 0, 0);
    }
    uint64_t dividend = x.Normalise() << 10;
    const uint64_t divisor = y.Normalise() << 11;
    int exponent = x.exponent - y.exponent + ExponentBias - 2;
    if (divisor <= dividend + dividend) {
        dividend >>= 1;
        ++exponent;
    }
    return RoundAndPack(sign, exponent, DivideWide(dividend, divisor));
}

} // namespace softfloat
