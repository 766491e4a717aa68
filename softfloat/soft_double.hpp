// IEEE 754 double-precision arithmetic in integer code, rounding to nearest
// even, for a processor without a floating-point coprocessor. Values pass as
// their 64-bit patterns, so the same code runs on the host, where it is
// checked bit for bit against the hardware.
//
// Where an operation has no number for an answer the results are those of the
// host's SSE unit: a NaN operand comes back quietened (the first one when
// both are NaN), an invalid operation gives the default NaN (sign set, quiet
// bit set), and a conversion to an integer out of range gives 80000000h.
#pragma once

#include <stdint.h>

namespace softfloat {

uint64_t Add(uint64_t a, uint64_t b);
uint64_t Subtract(uint64_t a, uint64_t b);
uint64_t Multiply(uint64_t a, uint64_t b);
uint64_t Divide(uint64_t a, uint64_t b);

uint64_t FromInt32(int32_t value);
uint64_t FromUint32(uint32_t value);
// Truncates toward zero.
int32_t ToInt32(uint64_t a);

enum class Order : int8_t
{
    Less = -1,
    Equal = 0,
    Greater = 1,
    Unordered = 2
};
Order Compare(uint64_t a, uint64_t b);

} // namespace softfloat
