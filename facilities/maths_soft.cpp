// The floating-point facilities in plain double arithmetic, for a machine
// without a floating-point coprocessor (there every operation below is a
// call into the soft double unit). The host build compiles it too, to check
// it against the C library.
//
// Sine and cosine reduce the argument by the nearest multiple of pi/2, the
// exponential by the nearest multiple of ln 2, and each sums a Taylor series
// on what is left, whose first omitted term is far below half a unit in the
// last place. Meant for arguments up to about 10^5 in magnitude (the effects
// use 0 to 3 pi); the exponential overflows to infinity above 709.78 and
// goes to zero below -745.
#include "facilities/maths.hpp"

namespace {

// 1 / n!, evaluated by the compiler.
constexpr double InverseFactorial(int n)
{
    double factorial = 1.0;
    for (int i = 2; i <= n; ++i) {
        factorial *= i;
    }
    return 1.0 / factorial;
}

// pi/2 in three parts: the first two have 33 significant bits, so that their
// products with a small integer are exact.
constexpr double HalfPi1 = 0x1.921fb544p+0;
constexpr double HalfPi2 = 0x1.0b4611a6p-34;
constexpr double HalfPi3 = 0x1.3198a2e037073p-69;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;

// ln 2 in two parts, the first with 32 significant bits.
constexpr double Ln2High = 0x1.62e42ffp-1;
constexpr double Ln2Low = -0x1.718432a1b0e26p-35;
constexpr double InverseLn2 = 0x1.71547652b82fep+0;
constexpr double ExponentialMaximum = 709.782712893384;
constexpr double ExponentialMinimum = -745.2;

// The Taylor coefficients after the leading terms, highest power first.
constexpr double SineSeries[] = {InverseFactorial(17),  -InverseFactorial(15), InverseFactorial(13),
                                 -InverseFactorial(11), InverseFactorial(9),   -InverseFactorial(7),
                                 InverseFactorial(5),   -InverseFactorial(3)};
constexpr double CosineSeries[] = {
    InverseFactorial(16), -InverseFactorial(14), InverseFactorial(12), -InverseFactorial(10),
    InverseFactorial(8),  -InverseFactorial(6),  InverseFactorial(4)};
constexpr double ExponentialSeries[] = {
    InverseFactorial(13), InverseFactorial(12), InverseFactorial(11), InverseFactorial(10),
    InverseFactorial(9),  InverseFactorial(8),  InverseFactorial(7),  InverseFactorial(6),
    InverseFactorial(5),  InverseFactorial(4),  InverseFactorial(3),  InverseFactorial(2)};

// Horner's rule over a table of coefficients.
template <int Count> double Polynomial(const double (&coefficients)[Count], double x)
{
    double sum = coefficients[0];
    for (int i = 1; i < Count; ++i) {
        sum = sum * x + coefficients[i];
    }
    return sum;
}

// A reduced argument as a sum of two doubles, the second far smaller.
struct Reduced
{
    int32_t quadrant; // the multiple of pi/2 taken off
    double high;
    double low;
};

Reduced ReduceByHalfPi(double x)
{
    const int32_t n = RoundToNearest(x * TwoOverPi);
    const double k = n;
    const double r = (x - k * HalfPi1) - k * HalfPi2; // the first step is exact
    const double tail = k * HalfPi3;
    const double high = r - tail;
    return {n, high, (r - high) - tail};
}

// sin(x + y) for |x| <= pi/4 and y tiny: x + x^3 (-1/3! + x^2/5! - ...).
double SineKernel(double x, double y)
{
    const double z = x * x;
    return x + (x * z * Polynomial(SineSeries, z) + y * (1.0 - 0.5 * z));
}

// cos(x + y) for |x| <= pi/4 and y tiny: 1 - x^2/2 + x^4 (1/4! - x^2/6! + ...).
// The rounding error of 1 - x^2/2 is recovered and added back.
double CosineKernel(double x, double y)
{
    const double z = x * x;
    const double half_z = 0.5 * z;
    const double w = 1.0 - half_z;
    return w + (((1.0 - w) - half_z) + (z * z * Polynomial(CosineSeries, z) - x * y));
}

// sin(r + (quadrant + turns) pi/2), from the kernels on the reduced r.
double SineAfterQuarterTurns(const Reduced& r, uint32_t turns)
{
    // Modulo 4 in unsigned arithmetic: right for negative quadrants too.
    switch ((static_cast<uint32_t>(r.quadrant) + turns) % 4u) {
    case 0:
        return SineKernel(r.high, r.low);
    case 1:
        return CosineKernel(r.high, r.low);
    case 2:
        return -SineKernel(r.high, r.low);
    default:
        return -CosineKernel(r.high, r.low);
    }
}

// 2^n for n within the normal exponents, built from its bit pattern.
double PowerOfTwo(int32_t n)
{
    constexpr int32_t Bias = 1023;
    constexpr int FractionBits = 52;
    return __builtin_bit_cast(double, static_cast<uint64_t>(n + Bias) << FractionBits);
}

} // namespace

double Sine(double x)
{
    return SineAfterQuarterTurns(ReduceByHalfPi(x), 0);
}

double Cosine(double x)
{
    return SineAfterQuarterTurns(ReduceByHalfPi(x), 1); // cos x = sin(x + pi/2)
}

double Exponential(double x)
{
    if (x > ExponentialMaximum) {
        return PowerOfTwo(1023) * 2.0; // infinity
    }
    if (x < ExponentialMinimum) {
        return 0.0;
    }
    // x = n ln 2 + r, |r| <= ln 2 / 2; e^x = 2^n e^r.
    const int32_t n = RoundToNearest(x * InverseLn2);
    const double k = n;
    const double reduced = x - k * Ln2High; // exact
    const double tail = k * Ln2Low;
    const double r = reduced - tail;
    const double r_low = (reduced - r) - tail;
    // e^r - 1 - r = r^2 (1/2! + r/3! + ... + r^11/13!)
    const double result =
        1.0 + (r + (r * r * Polynomial(ExponentialSeries, r) + r_low * (1.0 + r)));
    // Scaled in two steps where 2^n alone would leave the normal exponents.
    const int32_t half = n / 2;
    return result * PowerOfTwo(half) * PowerOfTwo(n - half);
}

int32_t RoundToNearest(double x)
{
    // Truncation, then the exact remainder decides: adding one half first
    // would round 0.49999999999999994 up.
    const int32_t whole = static_cast<int32_t>(x);
    const double fraction = x - whole;
    if (fraction >= 0.5) {
        return whole + 1;
    }
    if (fraction <= -0.5) {
        return whole - 1;
    }
    return whole;
}
