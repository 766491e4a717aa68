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

uint8_t Combine(LogicalFunction function, uint8_t data, uint8_t latch)
{
    switch (function) {
    case LogicalFunction::And:
        return data & latch;
    case LogicalFunction::Or:
        return data | latch;
    case LogicalFunction::Xor:
        return data ^ latch;
    case LogicalFunction::Replace:
        break;
    }
    return data;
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
        const uint8_t latch = latches[plane];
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
            planes_[plane][address] = latch;
            continue;
        case 2:
            data = Expand((value >> plane) & 1u);
            break;
        default:
            data = Expand(set_reset_bit);
            mask = static_cast<uint8_t>(mask & rotated);
            break;
        }
        const uint8_t result = Combine(function, data, latch);
        planes_[plane][address] = static_cast<uint8_t>((result & mask) | (latch & ~mask));
    }
}

void VgaMemory::Fill(uint8_t value)
{
    for (auto& plane : planes_) {
        plane.fill(value);
    }
}

} // namespace emulator
