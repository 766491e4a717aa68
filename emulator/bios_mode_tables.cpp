/*
 * Lays out the register values for modes 03h and 13h while compiling. Each block is written as a
 * list of index and value pairs, which InIndexOrder or, for the attribute controller,
 * AttributeRegisters passes to ByIndex. That puts every value at the position of its index, so the
 * order of a list does not matter, and a faulty list stops the build. misc_output is a single byte
 * and takes no part in this check. All initialisers are constants, so both tables are ready before
 * any code runs at startup.
 */
#include "emulator/bios_mode_tables.hpp"

#include <cstddef>

namespace emulator {

namespace {

// One line of a mode's list: the register's index within its block and the byte it is to hold.
struct RegisterValue
{
    uint8_t index;
    uint8_t value;
};

// A block's register values in index order, from a list that names each of
// its registers exactly once; anything else does not compile.
template <size_t Count>
consteval std::array<uint8_t, Count> ByIndex(const std::array<RegisterValue, Count>& values)
{
    std::array<uint8_t, Count> registers{};
    // Marks the indices already met. A value of 0 is a valid setting, so `registers` alone could
    // not show whether a register had been named.
    std::array<bool, Count> named{};
    for (const auto& [index, value] : values) {
        // The range test comes first, so named[index] stays within the array. Count entries, all
        // in range and none repeated, must cover every register, so no separate search for gaps is
        // needed. With Count 3, the indices 0, 1, 1 fail as a repeat and 0, 1, 3 fail as out of
        // range.
        if (index >= Count || named[index]) {
            // Nothing ever catches this: a throw reached during constant evaluation is not
            // allowed, so the compiler rejects the call.
            throw "every register named exactly once";
        }
        named[index] = true;
        // The index alone decides the place: {2, 7}, {0, 5}, {1, 6} comes out as 5, 6, 7.
        registers[index] = value;
    }
    return registers;
}

// Takes a plain array so that a table can pass a bare braced list, with Count given by the caller
// from the block's register count. A list with too many entries does not fit the parameter and
// fails to compile.
template <size_t Count>
consteval std::array<uint8_t, Count> InIndexOrder(const RegisterValue (&values)[Count])
{
    return ByIndex(std::to_array(values));
}

// The attribute controller: sixteen palette registers, then the rest.
constexpr size_t PaletteSize = attribute_index::PaletteEntries;
// What remains of the block after the palette. It sizes the parameter below, so a change in the
// register count shows up as an error in the tables.
constexpr size_t AttributeControls = VgaAttribute::RegisterCount - PaletteSize;

// Joins both parts of the attribute block into one list. Palette values come without indices, as
// their position gives it, while the control registers name theirs.
consteval std::array<uint8_t, VgaAttribute::RegisterCount>
AttributeRegisters(const std::array<uint8_t, PaletteSize>& palette,
                   const RegisterValue (&controls)[AttributeControls])
{
    std::array<RegisterValue, VgaAttribute::RegisterCount> values{};
    for (size_t i = 0; i < PaletteSize; ++i) {
        // The cast is needed because the sum is an int, which braces would refuse to narrow to a
        // byte. Palette value 6 gets the index Palette + 6.
        values[i] = {static_cast<uint8_t>(attribute_index::Palette + i), palette[i]};
    }
    for (size_t i = 0; i < AttributeControls; ++i) {
        // Follows directly after the palette entries, so the two loops together fill the whole
        // list and leave no empty pair behind.
        values[PaletteSize + i] = controls[i];
    }
    // Checks the joined block as a whole, so a control register whose index falls among the
    // palette entries is caught as a repeat.
    return ByIndex(values);
}

} // namespace

namespace seq = sequencer_index;
namespace crtc = crtc_index;
namespace gc = graphics_index;
namespace attr = attribute_index;

// Mode 03h: 80 x 25 text.
const ModeRegisters TextMode03hRegisters = {
    .misc_output = 0x67,
    .sequencer = InIndexOrder<VgaSequencer::RegisterCount>({
        {seq::Reset, 0x03},
        {seq::ClockingMode, 0x00},
        {seq::MapMask, 0x03},
        {seq::CharacterMapSelect, 0x00},
        {seq::MemoryMode, 0x02},
    }),
    .crtc = InIndexOrder<VgaCrtc::RegisterCount>({
        {crtc::HorizontalTotal, 0x5F},
        {crtc::HorizontalDisplayEnd, 0x4F},
        {crtc::StartHorizontalBlanking, 0x50},
        {crtc::EndHorizontalBlanking, 0x82},
        {crtc::StartHorizontalRetrace, 0x55},
        {crtc::EndHorizontalRetrace, 0x81},
        {crtc::VerticalTotal, 0xBF},
        {crtc::Overflow, 0x1F},
        {crtc::PresetRowScan, 0x00},
        {crtc::MaximumScanLine, 0x4F},
        {crtc::CursorStart, 0x0D},
        {crtc::CursorEnd, 0x0E},
        {crtc::StartAddressHigh, 0x00},
        {crtc::StartAddressLow, 0x00},
        {crtc::CursorLocationHigh, 0x00},
        {crtc::CursorLocationLow, 0x00},
        {crtc::VerticalRetraceStart, 0x9C},
        {crtc::VerticalRetraceEnd, 0x8E},
        {crtc::VerticalDisplayEnd, 0x8F},
        {crtc::Offset, 0x28},
        {crtc::UnderlineLocation, 0x1F},
        {crtc::StartVerticalBlanking, 0x96},
        {crtc::EndVerticalBlanking, 0xB9},
        {crtc::ModeControl, 0xA3},
        {crtc::LineCompare, 0xFF},
    }),
    .graphics = InIndexOrder<VgaGraphics::RegisterCount>({
        {gc::SetReset, 0x00},
        {gc::EnableSetReset, 0x00},
        {gc::ColourCompare, 0x00},
        {gc::DataRotate, 0x00},
        {gc::ReadMapSelect, 0x00},
        {gc::GraphicsMode, 0x10},
        {gc::Miscellaneous, 0x0E},
        {gc::ColourDontCare, 0x00},
        {gc::BitMask, 0xFF},
    }),
    .attribute = AttributeRegisters({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39,
                                     0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F},
                                    {
                                        {attr::ModeControl, 0x0C},
                                        {attr::OverscanColour, 0x00},
                                        {attr::ColourPlaneEnable, 0x0F},
                                        {attr::HorizontalPelPanning, 0x08},
                                        {attr::ColourSelect, 0x00},
                                    }),
};

// Mode 13h: 320 x 200 in 256 colours.
const ModeRegisters GraphicsMode13hRegisters = {
    .misc_output = 0x63,
    .sequencer = InIndexOrder<VgaSequencer::RegisterCount>({
        {seq::Reset, 0x03},
        {seq::ClockingMode, 0x01},
        {seq::MapMask, 0x0F},
        {seq::CharacterMapSelect, 0x00},
        {seq::MemoryMode, 0x0E},
    }),
    .crtc = InIndexOrder<VgaCrtc::RegisterCount>({
        {crtc::HorizontalTotal, 0x5F},
        {crtc::HorizontalDisplayEnd, 0x4F},
        {crtc::StartHorizontalBlanking, 0x50},
        {crtc::EndHorizontalBlanking, 0x82},
        {crtc::StartHorizontalRetrace, 0x54},
        {crtc::EndHorizontalRetrace, 0x80},
        {crtc::VerticalTotal, 0xBF},
        {crtc::Overflow, 0x1F},
        {crtc::PresetRowScan, 0x00},
        {crtc::MaximumScanLine, 0x41},
        {crtc::CursorStart, 0x00},
        {crtc::CursorEnd, 0x00},
        {crtc::StartAddressHigh, 0x00},
        {crtc::StartAddressLow, 0x00},
        {crtc::CursorLocationHigh, 0x00},
        {crtc::CursorLocationLow, 0x00},
        {crtc::VerticalRetraceStart, 0x9C},
        {crtc::VerticalRetraceEnd, 0x8E},
        {crtc::VerticalDisplayEnd, 0x8F},
        {crtc::Offset, 0x28},
        {crtc::UnderlineLocation, 0x40},
        {crtc::StartVerticalBlanking, 0x96},
        {crtc::EndVerticalBlanking, 0xB9},
        {crtc::ModeControl, 0xA3},
        {crtc::LineCompare, 0xFF},
    }),
    .graphics = InIndexOrder<VgaGraphics::RegisterCount>({
        {gc::SetReset, 0x00},
        {gc::EnableSetReset, 0x00},
        {gc::ColourCompare, 0x00},
        {gc::DataRotate, 0x00},
        {gc::ReadMapSelect, 0x00},
        {gc::GraphicsMode, 0x40},
        {gc::Miscellaneous, 0x05},
        {gc::ColourDontCare, 0x0F},
        {gc::BitMask, 0xFF},
    }),
    .attribute = AttributeRegisters({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
                                     0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
                                    {
                                        {attr::ModeControl, 0x41},
                                        {attr::OverscanColour, 0x00},
                                        {attr::ColourPlaneEnable, 0x0F},
                                        {attr::HorizontalPelPanning, 0x00},
                                        {attr::ColourSelect, 0x00},
                                    }),
};

} // namespace emulator
