// The soft double unit against the host's SSE arithmetic, bit for bit: a
// table of edge cases in every pairing, then millions of random operands
// drawn so that exponents meet closely, far apart and near the subnormals.
#include "softfloat/soft_double.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using Bits = uint64_t;

// With the fraction's 52 bits at the bottom and the sign in bit 63, the eleven bits between hold
// the exponent, biased by 1023.
constexpr Bits SignBit = 1ull << 63;
constexpr int FractionBits = 52;
constexpr Bits FractionField = (1ull << FractionBits) - 1;

// A cast of the bits, not a conversion of the number: 0x3FF0000000000000 becomes 1.0, and NaN
// payloads and the sign of zero survive.
double Value(Bits bits)
{
    return std::bit_cast<double>(bits);
}

Bits BitsOf(double value)
{
    return std::bit_cast<Bits>(value);
}

// One operation in both forms. The soft one works on raw bit patterns and the host's on doubles,
// so ExpectSameAsHardware converts only around the latter.
struct Operation
{
    const char* name;
    Bits (*soft)(Bits, Bits);
    double (*hardware)(double, double);
};

// volatile keeps the compiler from folding the host's side.
double HardwareAdd(double a, double b)
{
    volatile double x = a;
    return x + b;
}
double HardwareSubtract(double a, double b)
{
    volatile double x = a;
    return x - b;
}
double HardwareMultiply(double a, double b)
{
    volatile double x = a;
    return x * b;
}
double HardwareDivide(double a, double b)
{
    volatile double x = a;
    return x / b;
}

const Operation Operations[] = {
    {"add", softfloat::Add, HardwareAdd},
    {"subtract", softfloat::Subtract, HardwareSubtract},
    {"multiply", softfloat::Multiply, HardwareMultiply},
    {"divide", softfloat::Divide, HardwareDivide},
};

// Zeros, subnormals, the normal limits, values whose sums and products fall
// on rounding ties, infinities, quiet and signalling NaNs; each with both
// signs.
std::vector<Bits> EdgeCases()
{
    // The 31 magnitudes become 62 operands, hence 3844 pairings per operation. A tie among them is
    // 1 + 2^-53, halfway between 1 and the next double, which goes to the even neighbour, 1; from
    // 1 + ulp the same addend rounds up to 1 + 2 ulp.
    const Bits magnitudes[] = {
        0x0000000000000000, // zero
        0x0000000000000001, // smallest subnormal
        0x0000000000000002, 0x0000000000000003,
        0x000FFFFFFFFFFFFF, // largest subnormal
        0x0008000000000000, // half the smallest normal
        0x0010000000000000, // smallest normal
        0x0010000000000001, 0x001FFFFFFFFFFFFF,
        0x3CA0000000000000, // 2^-53: half an ulp of 1
        0x3CB0000000000000, // 2^-52
        0x3FE0000000000000, // 0.5
        0x3FEFFFFFFFFFFFFF, // just below 1
        0x3FF0000000000000, // 1
        0x3FF0000000000001, // 1 + ulp
        0x3FF8000000000000, // 1.5
        0x3FFFFFFFFFFFFFFF, // just below 2
        0x4000000000000000, // 2
        0x4008000000000000, // 3
        0x3FB999999999999A, // 0.1
        0x3FD5555555555555, // 1/3
        0x4340000000000000, // 2^53
        0x4340000000000001, // 2^53 + 2
        0x433FFFFFFFFFFFFF, // 2^53 - 1
        0x41DFFFFFFFC00000, // 2^31 - 1
        0x7FE0000000000000, // 2^1023
        0x7FEFFFFFFFFFFFFF, // largest normal
        0x7FF0000000000000, // infinity
        0x7FF8000000000000, // quiet NaN
        0x7FF4000000000001, // signalling NaN with a payload
        0x7FFC000000000123, // quiet NaN with a payload
    };
    std::vector<Bits> cases;
    for (const Bits magnitude : magnitudes) {
        cases.push_back(magnitude);
        cases.push_back(magnitude | SignBit);
    }
    return cases;
}

// Compares bit patterns because == on doubles would accept -0 for +0 and reject equal NaNs. A
// failed ASSERT leaves only this helper, so the calling loops go on to their next pair.
void ExpectSameAsHardware(const Operation& operation, Bits a, Bits b)
{
    const Bits expected = BitsOf(operation.hardware(Value(a), Value(b)));
    const Bits actual = operation.soft(a, b);
    ASSERT_EQ(actual, expected) << operation.name << std::hex << " of " << a << " and " << b << " ("
                                << Value(a) << ", " << Value(b) << ")";
}

TEST(SoftDouble, EdgeCasesInEveryPairingMatchTheHardware)
{
    const std::vector<Bits> cases = EdgeCases();
    for (const Operation& operation : Operations) {
        for (const Bits a : cases) {
            // Both orders of each pair are run, which matters for subtract and divide and for
            // which of two NaNs comes through.
            for (const Bits b : cases) {
                ExpectSameAsHardware(operation, a, b);
            }
        }
    }
}

// Operands with a random sign and fraction and an exponent drawn from
// [low, high]; exponents that meet closely exercise cancellation and ties.
Bits RandomOperand(std::mt19937_64& generator, int low, int high)
{
    // The limits are biased exponent fields: 0 gives zeros and subnormals, 0x7FF infinities and
    // NaNs, and 0x3FF magnitudes from 1 up to just below 2.
    std::uniform_int_distribution<int> exponent(low, high);
    const Bits raw = generator();
    // The mask clears the exponent bits that came with raw, so that the drawn exponent can be put
    // in their place without mixing with them.
    return (raw & (SignBit | FractionField)) | static_cast<Bits>(exponent(generator))
                                                   << FractionBits;
}

struct ExponentRange
{
    const char* name;
    int low;
    int high;
};

TEST(SoftDouble, MillionsOfRandomOperandsMatchTheHardware)
{
    // Multiplying adds the biased exponents and takes off 1023. With both at 0x1F0 that is 992 -
    // 1023 = -31, below the normal range, and with both at 0x210 it is 33, above it, so the third
    // range's products fall on either side of the subnormal limit. In the second range exponents
    // differ by at most 31, less than the width of the fraction, so both operands bear on a sum.
    const ExponentRange ranges[] = {
        {"any bits", 0, 0x7FF},
        {"close exponents", 0x3F0, 0x40F},
        {"products and quotients near the subnormals", 0x1F0, 0x210},
        {"sums near the subnormals", 0x000, 0x008},
    };
    // The fixed seed lets a failure be repeated. One generator runs on through all ranges and
    // operations, so a change to their order or to the count below gives later rounds other
    // operands.
    std::mt19937_64 generator(20240611);
    for (const ExponentRange& range : ranges) {
        // The helper's message names the operation and operands but not the range; the trace adds
        // it.
        SCOPED_TRACE(range.name);
        for (const Operation& operation : Operations) {
            // Four ranges by four operations by 200000 pairs make 3.2 million comparisons.
            for (int i = 0; i < 200000; ++i) {
                const Bits a = RandomOperand(generator, range.low, range.high);
                const Bits b = RandomOperand(generator, range.low, range.high);
                ExpectSameAsHardware(operation, a, b);
            }
        }
    }
}

// A double carries 53 significant bits, so each 32-bit integer has an exact double and no rounding
// enters in either direction.
TEST(SoftDouble, IntegersConvertExactlyBothWays)
{
    const int32_t edges[] = {0, 1, -1, 2, 3, 255, -256, 65535, 1 << 30, INT32_MAX, INT32_MIN};
    for (const int32_t value : edges) {
        EXPECT_EQ(softfloat::FromInt32(value), BitsOf(static_cast<double>(value))) << value;
        EXPECT_EQ(softfloat::ToInt32(BitsOf(static_cast<double>(value))), value);
    }
    // Taken as signed, these bits would give -1.0, so this tells the unsigned conversion from the
    // signed one.
    EXPECT_EQ(softfloat::FromUint32(UINT32_MAX), BitsOf(4294967295.0));
    std::mt19937_64 generator(7);
    for (int i = 0; i < 1000000; ++i) {
        const auto value = static_cast<int32_t>(static_cast<uint32_t>(generator()));
        ASSERT_EQ(softfloat::FromInt32(value), BitsOf(static_cast<double>(value))) << value;
        // The same 32 bits read as unsigned: -1 becomes 4294967295, so negative draws test the
        // upper half of the unsigned range.
        const auto unsigned_value = static_cast<uint32_t>(value);
        ASSERT_EQ(softfloat::FromUint32(unsigned_value),
                  BitsOf(static_cast<double>(unsigned_value)));
    }
}

TEST(SoftDouble, ConversionToIntegerTruncatesTowardZero)
{
    // The two values near the limits are still in range, since truncation comes first:
    // 2147483647.9 gives INT32_MAX and -2147483648.9 gives INT32_MIN. The cast that supplies the
    // expected value is therefore defined for them.
    const double cases[] = {0.0,     -0.0,     0.5,          -0.5,          0.9999999999999999,
                            1.5,     -1.5,     2.5,          -2.5,          123456.789,
                            -1e-300, 4.9e-324, 2147483647.9, -2147483648.9, 65535.5};
    for (const double value : cases) {
        EXPECT_EQ(softfloat::ToInt32(BitsOf(value)), static_cast<int32_t>(value)) << value;
    }
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> in_range(-2147483648.0, 2147483647.0);
    for (int i = 0; i < 1000000; ++i) {
        // Uniform draws alone would nearly all be huge. Dividing by 1 up to 2^30 in turn brings in
        // small values too; at 2^30 they lie between -2 and 2, where the fraction dropped is a
        // large part of the number.
        const double value = in_range(generator) / static_cast<double>(1u << (i % 31));
        ASSERT_EQ(softfloat::ToInt32(BitsOf(value)), static_cast<int32_t>(value)) << value;
    }
    // Out of range and NaN: what the hardware's conversion gives.
    for (const double value :
         {2147483648.0, -2147483649.0, 1e300, std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // The expected value is written out because a C++ cast of these doubles to int32_t is
        // undefined.
        EXPECT_EQ(softfloat::ToInt32(BitsOf(value)), INT32_MIN) << value;
    }
}

// With a NaN on either side all three comparisons are false, which leaves Unordered. Zeros of
// opposite sign compare as Equal.
softfloat::Order HardwareOrder(double a, double b)
{
    if (a < b) {
        return softfloat::Order::Less;
    }
    if (a > b) {
        return softfloat::Order::Greater;
    }
    return a == b ? softfloat::Order::Equal : softfloat::Order::Unordered;
}

TEST(SoftDouble, ComparisonsOrderAsTheHardwareDoes)
{
    const std::vector<Bits> cases = EdgeCases();
    for (const Bits a : cases) {
        for (const Bits b : cases) {
            ASSERT_EQ(softfloat::Compare(a, b), HardwareOrder(Value(a), Value(b)))
                << std::hex << a << " " << b;
        }
    }
    std::mt19937_64 generator(13);
    for (int i = 0; i < 1000000; ++i) {
        // Four exponents keep magnitudes from 0.5 to just below 8, so about a quarter of the pairs
        // share an exponent and the fraction must decide.
        const Bits a = RandomOperand(generator, 0x3FE, 0x401);
        // Every eighth pair has equal magnitudes and opposite signs, which independent draws would
        // hardly ever give; only the sign can order it.
        const Bits b = i % 8 == 0 ? a ^ SignBit : RandomOperand(generator, 0x3FE, 0x401);
        ASSERT_EQ(softfloat::Compare(a, b), HardwareOrder(Value(a), Value(b)))
            << std::hex << a << " " << b;
    }
}

} // namespace
