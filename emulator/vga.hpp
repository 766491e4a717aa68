// The VGA adapter: its register blocks, its video memory, the CPU's view of
// both through I/O ports and the memory window, and the picture it scans out.
// Everything it shows is derived from the registers, never from a mode number.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/vga_attribute.hpp"
#include "emulator/vga_crtc.hpp"
#include "emulator/vga_dac.hpp"
#include "emulator/vga_graphics.hpp"
#include "emulator/vga_memory.hpp"
#include "emulator/vga_sequencer.hpp"
#include "emulator/vga_timing.hpp"

#include <cstdint>
#include <optional>
#include <utility>

namespace emulator {

namespace misc_output {
using ColourAddresses = BitField<0>;
using ClockSelect = BitField<2, 2>;
} // namespace misc_output

class Vga
{
  public:
    // Port accesses other than Input Status 1, whose value depends on the
    // beam and so is read through the machine. Ports nothing answers read FFh.
    uint8_t In(uint16_t port);
    void Out(uint16_t port, uint8_t value);
    bool IsInputStatusPort(uint16_t port) const;

    // A CPU store at a physical address; only the graphics controller's
    // memory map decides whether the adapter answers. Every store of a run
    // comes here, so it is inlined into the bus.
    void Store(uint32_t address, uint8_t value);

    // A CPU store of `bytes` bytes of `value`, low byte first, at `offset`
    // in the 64 KiB at A0000h, wrapping within it: what the bus sends for
    // every store of a program.
    void StoreAtA0000(uint16_t offset, uint32_t value, unsigned bytes);
    // The same, done only when the CPU bytes reach the planes as they are
    // and the whole 64 KiB is video memory, as in the 256-colour modes: false
    // and nothing stored otherwise. The registers are read once for all of
    // its bytes, before any reaches video memory.
    template <unsigned Bytes> bool StorePlainAtA0000(uint16_t offset, uint32_t value);
    // Where the seam's store offsets point: segment A000h.
    static constexpr uint32_t ProgramWindow = 0xA0000;
    // Where a CPU byte at `offset` into the memory window goes: the planes
    // it reaches and the address within them.
    struct PlaneTarget
    {
        uint8_t planes;
        uint16_t address;
    };
    PlaneTarget TargetOf(uint16_t offset) const;
    // The same rule with the sequencer's settings given: a store that has
    // read them once uses it for each of its bytes.
    static PlaneTarget TargetOf(uint16_t offset, uint8_t map_mask, CpuMapping mapping);
    // The other way: the offset into the memory window whose byte reaches
    // `address` of `plane` under `mapping` (when the map mask lets it
    // through); none where no offset does, as at an address chain 4 never
    // stores to.
    static std::optional<uint16_t> OffsetReaching(unsigned plane, uint16_t address,
                                                  CpuMapping mapping);

    BeamTiming Timing() const;
    int64_t DotClockHz() const
    {
        return emulator::DotClockHz(misc_output::ClockSelect::Get(misc_output_));
    }
    bool IsText() const { return graphics.IsText(); }
    // The Miscellaneous Output register, as port 3CCh reads it.
    uint8_t MiscOutput() const { return misc_output_; }
    // A CRT controller port where the miscellaneous output places it: the
    // colour address as given, or the monochrome one.
    uint16_t CrtcPort(uint16_t colour_port) const { return AtSelectedAddresses(colour_port); }

    // The general registers' ports. Input Status 1, like the CRT controller,
    // answers 20h lower while the monochrome addresses are selected.
    static constexpr uint16_t MiscOutputWritePort = 0x3C2;
    static constexpr uint16_t MiscOutputReadPort = 0x3CC;
    static constexpr uint16_t InputStatusPort = 0x3DA;
    static constexpr uint16_t MonochromeOffset = 0x20;

    VgaSequencer sequencer;
    VgaGraphics graphics;
    VgaCrtc crtc;
    VgaAttribute attribute;
    VgaDac dac;
    VgaMemory memory;

  private:
    // The colour addresses as they are, or the monochrome ones 20h lower.
    uint16_t AtSelectedAddresses(uint16_t colour_port) const;

    // Where odd/even addressing sends even and odd CPU addresses.
    static constexpr uint8_t EvenPlanes = 0b0101;
    static constexpr uint8_t OddPlanes = 0b1010;
    // The offset bits that pick the plane in chain 4, and the pair in odd/even.
    static constexpr unsigned ChainPlaneBits = 0b11;
    static constexpr unsigned OddEvenBit = 0b1;

    uint8_t misc_output_ = 0;
};

inline void Vga::Store(uint32_t address, uint8_t value)
{
    const MemoryWindow& window = graphics.Window();
    if (address < window.base || address - window.base >= window.size) {
        return;
    }
    const PlaneTarget target = TargetOf(static_cast<uint16_t>(address - window.base));
    memory.Write(target.address, target.planes, value, graphics);
}

inline Vga::PlaneTarget Vga::TargetOf(uint16_t offset) const
{
    return TargetOf(offset, sequencer.MapMask(), sequencer.Mapping());
}

inline Vga::PlaneTarget Vga::TargetOf(uint16_t offset, uint8_t map_mask, CpuMapping mapping)
{
    switch (mapping) {
    case CpuMapping::Chain4:
        // The low two address bits pick the plane.
        return {static_cast<uint8_t>(map_mask & (1u << (offset & ChainPlaneBits))),
                static_cast<uint16_t>(offset & ~ChainPlaneBits)};
    case CpuMapping::OddEven:
        // Even addresses reach planes 0 and 2, odd ones planes 1 and 3.
        return {static_cast<uint8_t>(map_mask & ((offset & OddEvenBit) ? OddPlanes : EvenPlanes)),
                static_cast<uint16_t>(offset & ~OddEvenBit)};
    case CpuMapping::Planar:
        break;
    }
    return {map_mask, offset};
}

inline std::optional<uint16_t> Vga::OffsetReaching(unsigned plane, uint16_t address,
                                                   CpuMapping mapping)
{
    switch (mapping) {
    case CpuMapping::Chain4:
        if ((address & ChainPlaneBits) != 0) {
            return std::nullopt;
        }
        return static_cast<uint16_t>(address | (plane & ChainPlaneBits));
    case CpuMapping::OddEven:
        if ((address & OddEvenBit) != 0) {
            return std::nullopt;
        }
        return static_cast<uint16_t>(address | (plane & OddEvenBit));
    case CpuMapping::Planar:
        break;
    }
    return address;
}

template <unsigned Bytes> inline bool Vga::StorePlainAtA0000(uint16_t offset, uint32_t value)
{
    const MemoryWindow& window = graphics.Window();
    if (!graphics.PlainWrites() || window.base != ProgramWindow ||
        window.size < VgaMemory::PlaneSize) {
        return false;
    }
    // Copies, so that the byte stores below, which may alias anything, do
    // not make the compiler read the registers again.
    const uint8_t map_mask = sequencer.MapMask();
    const CpuMapping mapping = sequencer.Mapping();
    auto store = [&](uint16_t at, uint8_t byte) {
        const PlaneTarget target = TargetOf(at, map_mask, mapping);
        memory.WritePlain(target.address, target.planes, byte);
    };
    [&]<unsigned... I>(std::integer_sequence<unsigned, I...>)
    {
        (store(static_cast<uint16_t>(offset + I), static_cast<uint8_t>(value >> (8 * I))), ...);
    }
    (std::make_integer_sequence<unsigned, Bytes>{});
    return true;
}

} // namespace emulator
