/*
 * Moves data port bytes in and out of the register the index selects. A write to the clocking
 * mode, map mask or memory mode register is also split into its fields at once, so that both
 * change together.
 */
#include "emulator/vga_sequencer.hpp"

namespace emulator {

namespace {
constexpr uint8_t ClockingMode = 0x01;
constexpr uint8_t MapMask = 0x02;
constexpr uint8_t MemoryMode = 0x04;
using MapMaskPlanes = BitField<0, 4>;
} // namespace

uint8_t VgaSequencer::ReadData() const
{
    return index_ < RegisterCount ? registers_[index_] : 0xFF;
}

void VgaSequencer::WriteData(uint8_t value)
{
    // An index past the last register drops the write, just as ReadData answers FFh there.
    if (index_ >= RegisterCount) {
        return;
    }
    registers_[index_] = value;
    switch (index_) {
    case ClockingMode:
        eight_dot_characters = clocking_mode::EightDotCharacters::IsSet(value);
        half_dot_clock = clocking_mode::HalfDotClock::IsSet(value);
        screen_off = clocking_mode::ScreenOff::IsSet(value);
        break;
    case MapMask:
        map_mask = MapMaskPlanes::Get(value);
        break;
    case MemoryMode:
        odd_even_disable = memory_mode::OddEvenDisable::IsSet(value);
        chain4 = memory_mode::Chain4::IsSet(value);
        break;
    default:
        break;
    }
}

} // namespace emulator
