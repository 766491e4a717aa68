// The DAC (ports 3C6h to 3C9h): 256 palette entries of red, green and blue.
// Each component is kept as written; the DAC converts only its low six bits.
#pragma once

#include "emulator/bit_field.hpp"

#include <array>
#include <cstdint>

namespace emulator {

struct DacEntry
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// The order in which data writes and reads step through an entry.
enum class DacComponent : uint8_t
{
    Red,
    Green,
    Blue
};

class VgaDac
{
  public:
    static constexpr uint16_t PelMaskPort = 0x3C6;
    static constexpr uint16_t ReadIndexPort = 0x3C7;
    static constexpr uint16_t WriteIndexPort = 0x3C8;
    static constexpr uint16_t DataPort = 0x3C9;

    // Ports 3C8h and 3C7h choose the entry that the next data writes or
    // reads begin at, with its red component.
    void SelectWriteEntry(uint8_t index);
    void SelectReadEntry(uint8_t index);
    uint8_t NextWriteEntry() const { return write_index_; }
    uint8_t NextReadEntry() const { return read_index_; }
    // Which component of its entry the next data write or read takes. No
    // port answers these.
    DacComponent NextWriteComponent() const { return DacComponent{write_component_}; }
    DacComponent NextReadComponent() const { return DacComponent{read_component_}; }
    // Port 3C7h read: which of the two index ports was written last.
    uint8_t State() const { return reading_ ? ReadState : WriteState; }
    void WriteData(uint8_t value);
    uint8_t ReadData();

    // Components exactly as they were written (tests look at these); the
    // picture uses their low six bits.
    const std::array<DacEntry, 256>& Entries() const { return entries_; }
    void SetEntry(uint8_t index, DacEntry entry) { entries_[index] = entry; }

    // Which bits of a pixel's value select its entry.
    uint8_t pel_mask = 0xFF;

  private:
    static constexpr uint8_t WriteState = 0x00;
    static constexpr uint8_t ReadState = 0x03;

    std::array<DacEntry, 256> entries_{};
    uint8_t write_index_ = 0;
    uint8_t read_index_ = 0;
    uint8_t write_component_ = 0;
    uint8_t read_component_ = 0;
    bool reading_ = false;
};

// The six bits the DAC converts, as one of 64 levels.
constexpr uint8_t DacLevel(uint8_t component)
{
    return BitField<0, 6>::Get(component);
}

} // namespace emulator
