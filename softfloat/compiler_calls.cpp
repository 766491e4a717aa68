// The calls GCC makes for double arithmetic when it may not use a
// coprocessor (-msoft-float), answered by the soft double unit. Only the
// DOS programs link this; on the host the same calls are the hardware's.
#include "softfloat/soft_double.hpp"

namespace {

uint64_t Bits(double x)
{
    return __builtin_bit_cast(uint64_t, x);
}

double Value(uint64_t bits)
{
    return __builtin_bit_cast(double, bits);
}

int Ordering(double a, double b)
{
    return static_cast<int>(softfloat::Compare(Bits(a), Bits(b)));
}

constexpr int Unordered = static_cast<int>(softfloat::Order::Unordered);

} // namespace

// The comparisons answer as GCC's run-time library documents: a result whose
// relation to zero is the relation of a to b, and for unordered operands one
// that makes the asked relation false.
extern "C" {

double __adddf3(double a, double b)
{
    return Value(softfloat::Add(Bits(a), Bits(b)));
}

double __subdf3(double a, double b)
{
    return Value(softfloat::Subtract(Bits(a), Bits(b)));
}

double __muldf3(double a, double b)
{
    return Value(softfloat::Multiply(Bits(a), Bits(b)));
}

double __divdf3(double a, double b)
{
    return Value(softfloat::Divide(Bits(a), Bits(b)));
}

double __negdf2(double a)
{
    return Value(Bits(a) ^ (1ull << 63));
}

double __floatsidf(int32_t value)
{
    return Value(softfloat::FromInt32(value));
}

double __floatunsidf(uint32_t value)
{
    return Value(softfloat::FromUint32(value));
}

int32_t __fixdfsi(double a)
{
    return softfloat::ToInt32(Bits(a));
}

int __unorddf2(double a, double b)
{
    return Ordering(a, b) == Unordered ? 1 : 0;
}

int __eqdf2(double a, double b)
{
    return Ordering(a, b) == 0 ? 0 : 1;
}

int __nedf2(double a, double b)
{
    return __eqdf2(a, b);
}

int __ltdf2(double a, double b)
{
    const int order = Ordering(a, b);
    return order == Unordered ? 1 : order;
}

int __ledf2(double a, double b)
{
    return __ltdf2(a, b);
}

int __gtdf2(double a, double b)
{
    const int order = Ordering(a, b);
    return order == Unordered ? -1 : order;
}

int __gedf2(double a, double b)
{
    return __gtdf2(a, b);
}

} // extern "C"
