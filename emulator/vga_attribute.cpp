#include "emulator/vga_attribute.hpp"

namespace emulator {

namespace {
constexpr uint8_t PaletteEntries = 16;
constexpr uint8_t ModeControl = 0x10;
constexpr uint8_t ColourPlaneEnable = 0x12;
constexpr uint8_t ColourSelect = 0x14;
using PaletteValue = BitField<0, 6>;
using LowNibble = BitField<0, 4>;
} // namespace

void VgaAttribute::Write(uint8_t value)
{
    if (!expecting_data_) {
        index_register_ = value;
        video_enabled = attribute_index::PaletteAddressSource::IsSet(value);
    } else {
        const uint8_t index = attribute_index::Index::Get(index_register_);
        if (index < RegisterCount) {
            registers_[index] = value;
            Decode();
        }
    }
    expecting_data_ = !expecting_data_;
}

uint8_t VgaAttribute::ReadData() const
{
    const uint8_t index = attribute_index::Index::Get(index_register_);
    return index < RegisterCount ? registers_[index] : 0xFF;
}

void VgaAttribute::Decode()
{
    const uint8_t mode = registers_[ModeControl];
    const uint8_t select = registers_[ColourSelect];
    const uint8_t plane_enable = LowNibble::Get(registers_[ColourPlaneEnable]);
    eight_bit_colour = attribute_mode::EightBitColour::IsSet(mode);
    const bool select54 = attribute_mode::Palette54Select::IsSet(mode);

    auto map = [&](unsigned nibble) {
        uint8_t entry = PaletteValue::Get(registers_[nibble & plane_enable]);
        if (select54) {
            entry = static_cast<uint8_t>(LowNibble::Get(entry) | colour_select::Bits54::Get(select)
                                                                     << 4);
        }
        return static_cast<uint8_t>(entry | colour_select::Bits76::Get(select) << 6);
    };
    for (unsigned value = 0; value < dac_index.size(); ++value) {
        if (eight_bit_colour) {
            // Two pixels' worth of four bits each pass the palette and join.
            dac_index[value] = static_cast<uint8_t>(LowNibble::Get(map(value >> 4)) << 4 |
                                                    LowNibble::Get(map(value & 0x0F)));
        } else {
            dac_index[value] = map(value % PaletteEntries);
        }
    }
}

} // namespace emulator
