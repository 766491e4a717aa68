// The DAC (ports 3C6h to 3C9h): 256 palette entries of red, green and blue.
// Each component is kept as written; the DAC converts only its low six bits.
#pragma once

#include <array>
#include <cstdint>

namespace emulator {

struct DacEntry
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

class VgaDac
{
  public:
    void WriteIndex(uint8_t index); // port 3C8h
    void ReadIndex(uint8_t index);  // port 3C7h
    void WriteData(uint8_t value);  // port 3C9h
    uint8_t ReadData();             // port 3C9h
    uint8_t WriteIndexValue() const { return write_index_; }

    // Components exactly as they were written (tests look at these); the
    // picture uses their low six bits.
    const std::array<DacEntry, 256>& Entries() const { return entries_; }
    void SetEntry(uint8_t index, DacEntry entry) { entries_[index] = entry; }

    uint8_t pel_mask = 0xFF; // port 3C6h

  private:
    std::array<DacEntry, 256> entries_{};
    uint8_t write_index_ = 0;
    uint8_t read_index_ = 0;
    uint8_t write_component_ = 0;
    uint8_t read_component_ = 0;
};

// The six bits the DAC converts, as one of 64 levels.
constexpr uint8_t DacLevel(uint8_t component)
{
    return static_cast<uint8_t>(component & 0x3F);
}

} // namespace emulator
