// The sequencer (ports 3C4h and 3C5h): dot clocking, which planes CPU writes
// reach, and how CPU addresses map onto the planes.
#pragma once

#include "emulator/bit_field.hpp"
#include "emulator/indexed_registers.hpp"

#include <cstdint>

namespace emulator {

namespace sequencer_index {
constexpr uint8_t Reset = 0x00;
constexpr uint8_t ClockingMode = 0x01;
constexpr uint8_t MapMask = 0x02;
constexpr uint8_t CharacterMapSelect = 0x03;
constexpr uint8_t MemoryMode = 0x04;
constexpr uint8_t Count = 0x05;
} // namespace sequencer_index

// Each bit holds its part of the sequencer in reset while it is clear.
namespace sequencer_reset {
using AsynchronousRun = BitField<0>;
using SynchronousRun = BitField<1>;
} // namespace sequencer_reset

namespace clocking_mode {
using EightDotCharacters = BitField<0>;
using HalfDotClock = BitField<3>;
using ScreenOff = BitField<5>;
} // namespace clocking_mode

namespace map_mask {
using Planes = BitField<0, 4>;
} // namespace map_mask

namespace memory_mode {
using OddEvenDisable = BitField<2>;
using Chain4 = BitField<3>;
} // namespace memory_mode

// How CPU offsets reach the planes, as the memory mode sets it: in chain 4
// the low two offset bits pick the plane, in odd/even the lowest picks a
// pair, else every plane the map mask names takes the byte at the offset.
enum class CpuMapping : uint8_t
{
    Chain4,
    OddEven,
    Planar
};

class VgaSequencer : public IndexedRegisters<sequencer_index::Count>
{
  public:
    static constexpr uint16_t IndexPort = 0x3C4;
    static constexpr uint16_t DataPort = 0x3C5;

    // The planes that CPU writes reach, one bit each.
    uint8_t MapMask() const { return map_mask::Planes::Get(Register(sequencer_index::MapMask)); }
    bool EightDotCharacters() const { return clocking_mode::EightDotCharacters::IsSet(Clocking()); }
    bool HalfDotClock() const { return clocking_mode::HalfDotClock::IsSet(Clocking()); }
    bool ScreenOff() const { return clocking_mode::ScreenOff::IsSet(Clocking()); }
    bool OddEvenDisable() const { return memory_mode::OddEvenDisable::IsSet(Memory()); }
    bool Chain4() const { return memory_mode::Chain4::IsSet(Memory()); }
    CpuMapping Mapping() const
    {
        return Chain4()           ? CpuMapping::Chain4
               : OddEvenDisable() ? CpuMapping::Planar
                                  : CpuMapping::OddEven;
    }

  private:
    uint8_t Clocking() const { return Register(sequencer_index::ClockingMode); }
    uint8_t Memory() const { return Register(sequencer_index::MemoryMode); }
};

} // namespace emulator
