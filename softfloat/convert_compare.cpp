// Conversions between doubles and 32-bit integers, and comparison.
#include "softfloat/soft_double.hpp"
#include "softfloat/soft_double_parts.hpp"

namespace softfloat {

using namespace parts;

namespace {

// The exponent of 2^0 with the leading one at bit 52, less one (see
// soft_double_parts.hpp): a 32-bit value shifted up to bit 52 is exact.
constexpr int IntegerExponent = ExponentBias + FractionBits - 1;
constexpr int32_t IntegerIndefinite = INT32_MIN;

uint64_t FromMagnitude(bool sign, uint32_t magnitude)
{
    if (magnitude == 0) {
        return 0;
    }
    const int shift = LeadingZeros32(magnitude) + (FractionBits - 31);
    return Pack(sign, IntegerExponent - shift, static_cast<uint64_t>(magnitude) << shift);
}

} // namespace

uint64_t FromInt32(int32_t value)
{
    const bool negative = value < 0;
    const uint32_t magnitude =
        negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return FromMagnitude(negative, magnitude);
}

uint64_t FromUint32(uint32_t value)
{
    return FromMagnitude(false, value);
}

int32_t ToInt32(uint64_t a)
{
    const int exponent = ExponentOf(a);
    if (exponent < ExponentBias) {
        return 0; // below one in magnitude
    }
    if (exponent >= ExponentBias + 31) {
        return IntegerIndefinite; // out of range or NaN; exactly -2^31 too
    }
    const uint32_t magnitude = static_cast<uint32_t>((FractionOf(a) | HiddenBit) >>
                                                     (ExponentBias + FractionBits - exponent));
    return SignOf(a) ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
}

Order Compare(uint64_t a, uint64_t b)
{
    if (IsNan(a) || IsNan(b)) {
        return Order::Unordered;
    }
    if (a == b || ((a | b) << 1) == 0) {
        return Order::Equal; // the same pattern, or zeros of either sign
    }
    const bool a_sign = SignOf(a);
    if (a_sign != SignOf(b)) {
        return a_sign ? Order::Less : Order::Greater;
    }
    // Patterns of one sign order as their magnitudes; negatives the other way.
    return (a < b) != a_sign ? Order::Less : Order::Greater;
}

} // namespace softfloat
