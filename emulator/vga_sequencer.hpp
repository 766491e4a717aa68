// The sequencer (ports 3C4h and 3C5h): dot clocking, which planes CPU writes
// reach, and how CPU addresses map onto the planes.
#pragma once

#include "emulator/bit_field.hpp"

#include <array>
#include <cstdint>

namespace emulator {

namespace clocking_mode {
using EightDotCharacters = BitField<0>;
using HalfDotClock = BitField<3>;
using ScreenOff = BitField<5>;
} // namespace clocking_mode

namespace memory_mode {
using ExtendedMemory = BitField<1>;
using OddEvenDisable = BitField<2>;
using Chain4 = BitField<3>;
} // namespace memory_mode

class VgaSequencer
{
  public:
    static constexpr uint8_t RegisterCount = 5;

    uint8_t ReadIndex() const { return index_; }
    void WriteIndex(uint8_t value) { index_ = value; }
    uint8_t ReadData() const;
    void WriteData(uint8_t value);

    // Decoded fields, refreshed on every data write.
    uint8_t map_mask = 0;
    bool eight_dot_characters = false;
    bool half_dot_clock = false;
    bool screen_off = false;
    bool odd_even_disable = false;
    bool chain4 = false;

  private:
    uint8_t index_ = 0;
    std::array<uint8_t, RegisterCount> registers_{};
};

} // namespace emulator
