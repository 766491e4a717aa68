// The attribute controller (port 3C0h for index and data in turn, 3C1h to
// read): maps the values read from the planes to DAC entries, and gates the
// picture through its palette address source bit.
#pragma once

#include "emulator/bit_field.hpp"

#include <array>
#include <cstdint>

namespace emulator {

namespace attribute_index {
using Index = BitField<0, 5>;
using PaletteAddressSource = BitField<5>;
} // namespace attribute_index

namespace attribute_mode {
using Graphics = BitField<0>;
using EightBitColour = BitField<6>;
using Palette54Select = BitField<7>;
} // namespace attribute_mode

namespace colour_select {
using Bits54 = BitField<0, 2>;
using Bits76 = BitField<2, 2>;
} // namespace colour_select

class VgaAttribute
{
  public:
    static constexpr uint8_t RegisterCount = 0x15;

    // Port 3C0h alternates between index and data; reading Input Status 1
    // sends it back to index.
    void Write(uint8_t value);
    uint8_t ReadIndex() const { return index_register_; }
    uint8_t ReadData() const;
    void ResetFlipFlop() { expecting_data_ = false; }

    // Whether the palette is connected to the display (index bit 5): while it
    // is clear the CPU owns the palette and the screen shows no picture.
    bool video_enabled = false;
    bool eight_bit_colour = false;

    // The DAC entry that each value read from the planes selects, kept up to
    // date on every write.
    std::array<uint8_t, 256> dac_index{};

  private:
    void Decode();

    bool expecting_data_ = false;
    uint8_t index_register_ = 0;
    std::array<uint8_t, RegisterCount> registers_{};
};

} // namespace emulator
