// Video memory: four planes of 64 KiB, and the graphics controller's write
// path from a CPU byte to the planes it reaches.
#pragma once

#include "emulator/vga_graphics.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace emulator {

class VgaMemory
{
  public:
    static constexpr unsigned PlaneCount = 4;
    static constexpr uint32_t PlaneSize = 0x10000;
    static constexpr unsigned AllPlanes = (1u << PlaneCount) - 1;
    using Plane = std::array<uint8_t, PlaneSize>;

    // Writes one CPU byte at `address` of every plane set in `planes`, as
    // the graphics controller's write mode, rotation, set/reset, logical
    // function and bit mask combine it with the latches.
    void Write(uint16_t address, uint8_t planes, uint8_t value, const VgaGraphics& gc);
    // The same when the graphics controller passes CPU bytes on unchanged.
    void WritePlain(uint16_t address, uint8_t planes, uint8_t value)
    {
        if (planes == AllPlanes) {
            for (Plane& plane : planes_) {
                plane[address] = value;
            }
            return;
        }
        // One plane in chain 4, two in odd/even: visit only those.
        for (unsigned left = planes & AllPlanes; left != 0; left &= left - 1) {
            planes_[static_cast<unsigned>(std::countr_zero(left))][address] = value;
        }
    }

    Plane& operator[](unsigned plane) { return planes_[plane]; }
    const Plane& operator[](unsigned plane) const { return planes_[plane]; }
    void Fill(uint8_t value);

  private:
    // Everything but plain writes, kept apart so that those stay short.
    void WriteThroughLatches(uint16_t address, uint8_t planes, uint8_t value,
                             const VgaGraphics& gc);

    std::array<Plane, PlaneCount> planes_{};
};

inline void VgaMemory::Write(uint16_t address, uint8_t planes, uint8_t value, const VgaGraphics& gc)
{
    if (gc.PlainWrites()) {
        WritePlain(address, planes, value);
        return;
    }
    WriteThroughLatches(address, planes, value, gc);
}

} // namespace emulator
