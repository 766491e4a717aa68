// A named run of bits inside an 8-bit register, so that register logic reads
// as fields rather than masks.
#pragma once

#include <cstdint>

namespace emulator {

template <unsigned Position, unsigned Width = 1> struct BitField
{
    static_assert(Position + Width <= 8);
    static constexpr uint8_t Mask = static_cast<uint8_t>(((1u << Width) - 1u) << Position);

    static constexpr uint8_t Get(uint8_t reg)
    {
        return static_cast<uint8_t>((reg & Mask) >> Position);
    }
    static constexpr bool IsSet(uint8_t reg) { return (reg & Mask) != 0; }
    static constexpr uint8_t With(uint8_t reg, uint8_t value)
    {
        return static_cast<uint8_t>((reg & ~Mask) | ((value << Position) & Mask));
    }
};

// One bit that carries bit `Becomes` of a count wider than its register, as
// the CRT controller's overflow bits do.
template <unsigned Position, unsigned Becomes> struct HighBit : BitField<Position>
{
    // The bit in its place in the wider count.
    static constexpr unsigned Placed(uint8_t reg)
    {
        return static_cast<unsigned>(BitField<Position>::Get(reg)) << Becomes;
    }
};

} // namespace emulator
