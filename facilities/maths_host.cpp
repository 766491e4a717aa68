// The floating-point facilities on the host, from the C library.
#include "facilities/maths.hpp"

#include <cmath>

double Sine(double x)
{
    return std::sin(x);
}

double Cosine(double x)
{
    return std::cos(x);
}

double Exponential(double x)
{
    return std::exp(x);
}

int32_t RoundToNearest(double x)
{
    return static_cast<int32_t>(std::lround(x));
}
