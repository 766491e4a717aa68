// The attribute controller (port 3C0h for index and data in turn, 3C1h to
// read): maps the values read from the planes to DAC entries, and gates the
// picture through its palette address source bit.
#pragma once

#include "emulator/bit_field.hpp"

#include <array>
#include <cstdint>

namespace emulator {

namespace attribute_index {
constexpr uint8_t Palette = 0x00; // sixteen registers, 00h to 0Fh
constexpr uint8_t PaletteEntries = 16;
constexpr uint8_t ModeControl = 0x10;
constexpr uint8_t OverscanColour = 0x11;
constexpr uint8_t ColourPlaneEnable = 0x12;
constexpr uint8_t HorizontalPelPanning = 0x13;
constexpr uint8_t ColourSelect = 0x14;
constexpr uint8_t Count = 0x15;
} // namespace attribute_index

// What is written to port 3C0h when it expects an index.
namespace attribute_address {
using Index = BitField<0, 5>;
using PaletteAddressSource = BitField<5>;
} // namespace attribute_address

namespace attribute_mode {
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
    static constexpr uint16_t AddressDataPort = 0x3C0;
    static constexpr uint16_t DataReadPort = 0x3C1;
    static constexpr uint8_t RegisterCount = attribute_index::Count;

    // Port 3C0h alternates between index and data; reading Input Status 1
    // sends it back to index.
    void Write(uint8_t value);
    uint8_t ReadIndex() const { return address_; }
    uint8_t ReadData() const;
    // Register `index` as last written; `index` is below RegisterCount.
    uint8_t Register(uint8_t index) const { return registers_[index]; }
    void ResetFlipFlop() { expecting_data_ = false; }
    // Whether the next write to 3C0h is data (else an index).
    bool ExpectingData() const { return expecting_data_; }

    // Whether the palette is connected to the display (index bit 5): while it
    // is clear the CPU owns the palette and the screen shows no picture.
    bool VideoEnabled() const { return attribute_address::PaletteAddressSource::IsSet(address_); }

    // The DAC entry that each value read from the planes selects. Every
    // pixel of the picture goes through it, so it is worked out once a
    // register write rather than at each pixel.
    const std::array<uint8_t, 256>& DacIndex() const { return dac_index_; }

  private:
    void DeriveDacIndex();

    bool expecting_data_ = false;
    uint8_t address_ = 0;
    std::array<uint8_t, RegisterCount> registers_{};
    std::array<uint8_t, 256> dac_index_{};
};

} // namespace emulator
