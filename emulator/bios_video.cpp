/*
 * Turns BIOS video calls into register writes and direct changes to video memory. A mode set loads
 * a whole register table, then the palette, then clears memory unless told not to, and ends by
 * homing the cursor. Teletype output works from the stored cursor position, scrolls when that runs
 * off the last row, and hands the result to MoveCursor, which keeps the stored position and the
 * CRT controller's in step.
 */
#include "emulator/bios_video.hpp"

#include "emulator/bios_mode_tables.hpp"
#include "emulator/bios_palettes.hpp"

namespace emulator {

namespace {
// Function 00h: bit 7 of the mode number keeps video memory as it is.
using ModeNumber = BitField<0, 7>;
using KeepMemory = BitField<7>;

// The sequencer held in synchronous reset while the clocks change.
constexpr uint8_t SynchronousReset = sequencer_reset::AsynchronousRun::With(0, 1);
constexpr uint8_t EnableVideo = attribute_address::PaletteAddressSource::With(0, 1);
constexpr uint8_t EveryPelBit = 0xFF;

constexpr uint32_t TextMemory = 0xB8000;
constexpr uint8_t BlankCharacter = 0x20;
constexpr uint8_t LightGreyOnBlack = 0x07;

constexpr uint8_t Mode03h = 0x03;
constexpr uint8_t Mode13h = 0x13;

// Register `index` of a block behind an index port and a data port.
template <class Block> void OutIndexed(Vga& vga, uint8_t index, uint8_t value)
{
    vga.Out(Block::IndexPort, index);
    vga.Out(Block::DataPort, value);
}

// The order matters: clocks change only under sequencer reset, and the CRT controller is unlocked
// before its registers are loaded.
void Program(Vga& vga, const ModeRegisters& table)
{
    OutIndexed<VgaSequencer>(vga, sequencer_index::Reset, SynchronousReset);
    vga.Out(Vga::MiscOutputWritePort, table.misc_output);
    // Starts after the reset register, which is written last so that the sequencer runs again only
    // once its other registers are in place.
    for (uint8_t i = sequencer_index::Reset + 1; i < table.sequencer.size(); ++i) {
        OutIndexed<VgaSequencer>(vga, i, table.sequencer[i]);
    }
    OutIndexed<VgaSequencer>(vga, sequencer_index::Reset, table.sequencer[sequencer_index::Reset]);

    // Lift the write protection of CRT controller registers 0 to 7 first.
    constexpr uint8_t RetraceEnd = crtc_index::VerticalRetraceEnd;
    OutIndexed<VgaCrtc>(vga, RetraceEnd, retrace_end::Protect::With(table.crtc[RetraceEnd], 0));
    // This pass also rewrites the retrace end register with the table's own value, so the protect
    // bit ends as the table has it.
    for (uint8_t i = 0; i < table.crtc.size(); ++i) {
        OutIndexed<VgaCrtc>(vga, i, table.crtc[i]);
    }
    for (uint8_t i = 0; i < table.graphics.size(); ++i) {
        OutIndexed<VgaGraphics>(vga, i, table.graphics[i]);
    }
    // As reading Input Status 1 would: port 3C0h expects an index next.
    vga.attribute.ResetFlipFlop();
    // Index and value go through the same port in turn, so each pair must stay together and in
    // this order.
    for (uint8_t i = 0; i < table.attribute.size(); ++i) {
        vga.Out(VgaAttribute::AddressDataPort, i);
        vga.Out(VgaAttribute::AddressDataPort, table.attribute[i]);
    }
    // The indexes above left the palette address source bit clear, which cuts the display off from
    // the palette; setting it brings the picture back.
    vga.Out(VgaAttribute::AddressDataPort, EnableVideo);
    vga.Out(VgaDac::PelMaskPort, EveryPelBit);
}

} // namespace

void BiosVideo::SetMode(uint8_t mode)
{
    const uint8_t number = ModeNumber::Get(mode);
    const bool graphics = number == Mode13h;
    Program(vga_, graphics ? GraphicsMode13hRegisters : TextMode03hRegisters);
    // Any other number, say 12h, has been given the text registers above; here only its screen is
    // turned off.
    if (number != Mode03h && !graphics) {
        constexpr uint8_t Clocking = sequencer_index::ClockingMode;
        OutIndexed<VgaSequencer>(
            vga_, Clocking,
            clocking_mode::ScreenOff::With(TextMode03hRegisters.sequencer[Clocking], 1));
    }
    LoadDefaultPalette(!graphics);
    if (!KeepMemory::IsSet(mode)) {
        if (graphics) {
            vga_.memory.Fill(0);
        } else {
            vga_.memory[0].fill(BlankCharacter);
            vga_.memory[1].fill(LightGreyOnBlack);
        }
    }
    // Bit 7 is stored too: after a set of 93h, GetMode returns 93h, not 13h.
    mode_ = mode;
    MoveCursor(0, 0);
}

void BiosVideo::LoadDefaultPalette(bool text)
{
    const std::array<DacEntry, 256> palette = text ? TextPalette() : DefaultPalette256();
    for (unsigned i = 0; i < palette.size(); ++i) {
        vga_.dac.SetEntry(static_cast<uint8_t>(i), palette[i]);
    }
}

void BiosVideo::MoveCursor(unsigned row, unsigned column)
{
    cursor_row_ = row;
    cursor_column_ = column;
    // Counted in cells, not bytes: row 24, column 79 gives 1999, or 7CFh, sent as 07h and CFh.
    const auto location = static_cast<uint16_t>(row * Columns + column);
    OutIndexed<VgaCrtc>(vga_, crtc_index::CursorLocationHigh, static_cast<uint8_t>(location >> 8));
    OutIndexed<VgaCrtc>(vga_, crtc_index::CursorLocationLow, static_cast<uint8_t>(location & 0xFF));
}

void BiosVideo::ScrollUp()
{
    // Text cell i lies at address 2i: character in plane 0, attribute in 1.
    auto& characters = vga_.memory[0];
    auto& attributes = vga_.memory[1];
    // Goes upwards because each source lies 80 cells ahead: cell 0 takes cell 80, and no cell is
    // overwritten before it has been read.
    for (unsigned cell = 0; cell < (Rows - 1) * Columns; ++cell) {
        characters[2 * cell] = characters[2 * (cell + Columns)];
        attributes[2 * cell] = attributes[2 * (cell + Columns)];
    }
    for (unsigned cell = (Rows - 1) * Columns; cell < Rows * Columns; ++cell) {
        characters[2 * cell] = BlankCharacter;
        attributes[2 * cell] = LightGreyOnBlack;
    }
}

void BiosVideo::Teletype(uint8_t character)
{
    unsigned row = cursor_row_;
    unsigned column = cursor_column_;
    switch (character) {
    case '\r':
        column = 0;
        break;
    case '\n':
        ++row;
        break;
    case '\b':
        // Stops at the left edge rather than going up a row, and erases nothing.
        column = column > 0 ? column - 1 : 0;
        break;
    case '\a':
        break;
    default:
        // The character only: the cell keeps its attribute.
        vga_.Store(TextMemory + 2 * (row * Columns + column), character);
        // Wraps as soon as the last column is filled, so a character at row 24, column 79 scrolls
        // the screen at once.
        if (++column == Columns) {
            column = 0;
            ++row;
        }
        break;
    }
    // One character moves down at most one row, so testing for equality is enough.
    if (row == Rows) {
        ScrollUp();
        row = Rows - 1;
    }
    MoveCursor(row, column);
}

} // namespace emulator
