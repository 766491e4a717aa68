// Emulated time, in picoseconds: fine enough that a line of 31.778 us and a
// store of 0.96 us are both whole numbers, and 106 days fit.
#pragma once

#include <cstdint>

namespace emulator {

using Picoseconds = int64_t;

constexpr Picoseconds Nanoseconds(int64_t n)
{
    return n * 1000;
}
constexpr Picoseconds Microseconds(int64_t n)
{
    return n * 1000 * 1000;
}
constexpr Picoseconds Milliseconds(int64_t n)
{
    return n * 1000 * 1000 * 1000;
}

} // namespace emulator
