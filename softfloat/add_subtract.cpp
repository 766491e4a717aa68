// Addition and subtraction: the magnitudes are added when the signs agree and
// subtracted when they differ.
#include "softfloat/soft_double.hpp"
#include "softfloat/soft_double_parts.hpp"

namespace softfloat {

using namespace parts;

namespace {

// Fractions shifted up by 9 (sums) or 10 (differences); the leading one sits
// just above them.
constexpr uint64_t SumLeadingOne = 1ull << (FractionBits + 9);
constexpr uint64_t DifferenceLeadingOne = 1ull << (FractionBits + 10);

// The operand with the smaller exponent is shifted right to line up with the other, and the sum
// reaches RoundAndPack with its leading one at bit 62. For 1.0 + 0.5, b becomes 2^60 beside a's
// 2^61, the doubled sum is 2^62 + 2^61, and exponent 1022 packs to 1.5.
uint64_t AddMagnitudes(uint64_t a, uint64_t b, bool sign)
{
    int a_exponent = ExponentOf(a);
    int b_exponent = ExponentOf(b);
    uint64_t a_fraction = FractionOf(a) << 9;
    uint64_t b_fraction = FractionOf(b) << 9;
    int difference = a_exponent - b_exponent;
    int exponent = 0;
    if (difference > 0) {
        if (a_exponent == MaxExponent) {
            return a_fraction != 0 ? PropagateNan(a, b) : a;
        }
        if (b_exponent == 0) {
            --difference; // a subnormal has the exponent of the smallest normal
        } else {
            b_fraction |= SumLeadingOne;
        }
        b_fraction = ShiftRightSticky(b_fraction, difference);
        exponent = a_exponent;
    } else if (difference < 0) {
        if (b_exponent == MaxExponent) {
            // Built from `sign` because b's own sign is the opposite one when Subtract calls this.
            return b_fraction != 0 ? PropagateNan(a, b) : Infinity(sign);
        }
        if (a_exponent == 0) {
            ++difference;
        } else {
            a_fraction |= SumLeadingOne;
        }
        a_fraction = ShiftRightSticky(a_fraction, -difference);
        exponent = b_exponent;
    } else {
        if (a_exponent == MaxExponent) {
            return (a_fraction | b_fraction) != 0 ? PropagateNan(a, b) : a;
        }
        if (a_exponent == 0) {
            // Two subnormals add exactly; a carry makes the smallest normal.
            return Pack(sign, 0, (a_fraction + b_fraction) >> 9);
        }
        // The two leading ones make bit 62 and the fractions add less than 2^62, so bit 63 stays
        // clear. 1.0 + 1.0 passes 1023 and 2^62, which packs to 2.0.
        return RoundAndPack(sign, a_exponent, 2 * SumLeadingOne + a_fraction + b_fraction);
    }
    // The larger operand still lacks its leading one. If that is b, setting it in a gives the same
    // sum, as bit 61 of the aligned a is clear.
    a_fraction |= SumLeadingOne;
    uint64_t sum = (a_fraction + b_fraction) << 1;
    --exponent;
    // Bit 63 set means the sum had carried into bit 62 before doubling, so the doubling and the
    // lower exponent are undone.
    if (static_cast<int64_t>(sum) < 0) {
        sum = a_fraction + b_fraction;
        ++exponent;
    }
    return RoundAndPack(sign, exponent, sum);
}

// Takes the smaller magnitude from the larger, so the difference cannot wrap, and flips `sign`
// when b is the larger.
uint64_t SubtractMagnitudes(uint64_t a, uint64_t b, bool sign)
{
    int a_exponent = ExponentOf(a);
    int b_exponent = ExponentOf(b);
    uint64_t a_fraction = FractionOf(a) << 10;
    uint64_t b_fraction = FractionOf(b) << 10;
    int difference = a_exponent - b_exponent;
    if (difference == 0) {
        if (a_exponent == MaxExponent) {
            return (a_fraction | b_fraction) != 0 ? PropagateNan(a, b) : DefaultNan;
        }
        if (a_exponent == 0) {
            a_exponent = 1;
        }
        if (a_fraction == b_fraction) {
            return Pack(false, 0, 0); // an exact zero is positive
        }
    }
    if (difference < 0 || (difference == 0 && a_fraction < b_fraction)) {
        if (b_exponent == MaxExponent) {
            return b_fraction != 0 ? PropagateNan(a, b) : Infinity(!sign);
        }
        if (difference != 0) {
            if (a_exponent == 0) {
                ++difference;
            } else {
                a_fraction |= DifferenceLeadingOne;
            }
            a_fraction = ShiftRightSticky(a_fraction, -difference);
            b_fraction |= DifferenceLeadingOne;
        } else {
            // Two subnormals had a_exponent raised from 0 to 1 above, and b must follow. With
            // equal exponents the leading ones cancel, so neither is set.
            b_exponent = a_exponent;
        }
        return NormaliseRoundAndPack(!sign, b_exponent - 1, b_fraction - a_fraction);
    }
    if (difference != 0) {
        if (a_exponent == MaxExponent) {
            return a_fraction != 0 ? PropagateNan(a, b) : a;
        }
        if (b_exponent == 0) {
            --difference;
        } else {
            b_fraction |= DifferenceLeadingOne;
        }
        // A shift of up to ten drops only zeros. After a longer one the difference needs at most
        // one place of normalising, so the sticky bit stays below the rounding point.
        b_fraction = ShiftRightSticky(b_fraction, difference);
        a_fraction |= DifferenceLeadingOne;
    }
    return NormaliseRoundAndPack(sign, a_exponent - 1, a_fraction - b_fraction);
}

} // namespace

uint64_t Add(uint64_t a, uint64_t b)
{
    const bool sign = SignOf(a);
    return sign == SignOf(b) ? AddMagnitudes(a, b, sign) : SubtractMagnitudes(a, b, sign);
}

// b's sign bit is left as it is, so a NaN in b comes back with its own sign.
uint64_t Subtract(uint64_t a, uint64_t b)
{
    const bool sign = SignOf(a);
    return sign == SignOf(b) ? SubtractMagnitudes(a, b, sign) : AddMagnitudes(a, b, sign);
}

} // namespace softfloat
