// A register file behind an index port and a data port, as the sequencer, the
// graphics controller and the CRT controller have it: the index port selects
// a register, the data port reads or writes it. Indices past the last
// register read FFh and write nowhere.
#pragma once

#include <array>
#include <cstdint>

namespace emulator {

template <uint8_t Count> class IndexedRegisters
{
  public:
    static constexpr uint8_t RegisterCount = Count;

    uint8_t ReadIndex() const { return index_; }
    void WriteIndex(uint8_t value) { index_ = value; }
    uint8_t ReadData() const { return index_ < Count ? registers_[index_] : Unanswered; }
    void WriteData(uint8_t value)
    {
        if (index_ < Count) {
            registers_[index_] = value;
        }
    }

    // Register `index` as last written; `index` is below RegisterCount.
    uint8_t Register(uint8_t index) const { return registers_[index]; }

  private:
    static constexpr uint8_t Unanswered = 0xFF;

    uint8_t index_ = 0;
    std::array<uint8_t, Count> registers_{};
};

} // namespace emulator
