/*
 * Takes index and data by turns through one port and keeps the table from plane values to DAC
 * entries in step with the registers. A data write that changes a register rebuilds the whole
 * table, so the picture can look entries up without reading registers.
 */
#include "emulator/vga_attribute.hpp"

namespace emulator {

namespace {
constexpr uint8_t Unanswered = 0xFF;
using PaletteValue = BitField<0, 6>;
using LowNibble = BitField<0, 4>;
using HighNibble = BitField<4, 4>;
} // namespace

void VgaAttribute::Write(uint8_t value)
{
    if (!expecting_data_) {
        address_ = value;
    } else {
        const uint8_t index = attribute_address::Index::Get(address_);
        // The palette registers take writes only while the CPU owns them.
        const bool palette_locked = index < attribute_index::PaletteEntries && VideoEnabled();
        // A write that is dropped, or that repeats the held value, skips the rebuild but still
        // uses up the data turn.
        if (index < RegisterCount && !palette_locked && registers_[index] != value) {
            registers_[index] = value;
            DeriveDacIndex();
        }
    }
    expecting_data_ = !expecting_data_;
}

uint8_t VgaAttribute::ReadData() const
{
    const uint8_t index = attribute_address::Index::Get(address_);
    return index < RegisterCount ? registers_[index] : Unanswered;
}

// Registers that are all zero give an all-zero table, so the initial state is consistent before
// the first call.
void VgaAttribute::DeriveDacIndex()
{
    const uint8_t mode = registers_[attribute_index::ModeControl];
    const uint8_t select = registers_[attribute_index::ColourSelect];
    const uint8_t plane_enable = LowNibble::Get(registers_[attribute_index::ColourPlaneEnable]);
    const bool select54 = attribute_mode::Palette54Select::IsSet(mode);

    auto map = [&](unsigned nibble) {
        uint8_t entry =
            PaletteValue::Get(registers_[attribute_index::Palette + (nibble & plane_enable)]);
        // With palette value 3Ah and colour select 0Dh, this branch makes 1Ah, and bits 7 and 6
        // then make it DAh; without the branch the result is FAh.
        if (select54) {
            entry = static_cast<uint8_t>(LowNibble::Get(entry) | colour_select::Bits54::Get(select)
                                                                     << 4);
        }
        return static_cast<uint8_t>(entry | colour_select::Bits76::Get(select) << 6);
    };
    // Each four-bit value's entry once; the 256 values are made of them.
    std::array<uint8_t, 16> entries{};
    for (unsigned nibble = 0; nibble < entries.size(); ++nibble) {
        entries[nibble] = map(nibble);
    }
    const bool eight_bit = attribute_mode::EightBitColour::IsSet(mode);
    for (unsigned value = 0; value < dac_index_.size(); ++value) {
        const auto byte = static_cast<uint8_t>(value);
        // Value 5Ch joins the low nibbles of entries 5 and Ch, so the colour select bits drop out;
        // otherwise its high nibble is ignored and entry Ch stands alone.
        if (eight_bit) {
            // Two pixels' worth of four bits each pass the palette and join.
            dac_index_[value] =
                static_cast<uint8_t>(LowNibble::Get(entries[HighNibble::Get(byte)]) << 4 |
                                     LowNibble::Get(entries[LowNibble::Get(byte)]));
        } else {
            dac_index_[value] = entries[LowNibble::Get(byte)];
        }
    }
}

} // namespace emulator
