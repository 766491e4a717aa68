#include "emulator/vga_memory.hpp"

namespace emulator {

namespace {

uint8_t RotateRight(uint8_t value, unsigned count)
{
    return static_cast<uint8_t>((value >> count) | (value << ((8 - count) & 7)));
}

uint8_t Expand(bool bit)
{
    return bit ? 0xFF : 0x00;
}

// The latches: a CPU read loads them from all four planes. The seam has no
// reads, so they hold 0, as at power-on, and whatever they would supply is 0:
// write mode 1's whole byte, the bits the bit mask holds back, the other side
// of the logical function.
constexpr uint8_t Latch = 0x00;

// The logical function with the latch: ANDing with 0 clears every bit, ORing
// or XORing with 0 leaves the data as it is.
uint8_t Combine(LogicalFunction function, uint8_t data)
{
    return function == LogicalFunction::And ? Latch : data;
}

} // namespace

void VgaMemory::WriteThroughLatches(uint16_t address, uint8_t planes, uint8_t value,
                                    const VgaGraphics& gc)
{
    const uint8_t rotated = RotateRight(value, gc.RotateCount());
    const uint8_t set_reset = gc.SetReset();
    const uint8_t enable_set_reset = gc.EnableSetReset();
    const uint8_t write_mode = gc.WriteMode();
    const LogicalFunction function = gc.Function();
    for (unsigned plane = 0; plane < PlaneCount; ++plane) {
        if ((planes & (1u << plane)) == 0) {
            continue;
        }
        const bool set_reset_bit = (set_reset >> plane) & 1u;
        uint8_t data = rotated;
        uint8_t mask = gc.BitMask();
        switch (write_mode) {
        case 0:
            if ((enable_set_reset >> plane) & 1u) {
                data = Expand(set_reset_bit);
            }
            break;
        case 1:
            planes_[plane][address] = Latch;
            continue;
        case 2:
            data = Expand((value >> plane) & 1u);
            break;
        default:
            data = Expand(set_reset_bit);
            mask = static_cast<uint8_t>(mask & rotated);
            break;
        }
        planes_[plane][address] = static_cast<uint8_t>(Combine(function, data) & mask);
    }
}

void VgaMemory::Fill(uint8_t value)
{
    for (auto& plane : planes_) {
        plane.fill(value);
    }
}

} // namespace emulator
