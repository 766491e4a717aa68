#include "emulator/bios_video.hpp"

#include "emulator/bios_mode_tables.hpp"

namespace emulator {

namespace {
constexpr uint16_t AttributePort = 0x3C0;
constexpr uint16_t MiscOutputPort = 0x3C2;
constexpr uint16_t SequencerIndex = 0x3C4;
constexpr uint16_t SequencerData = 0x3C5;
constexpr uint16_t PelMaskPort = 0x3C6;
constexpr uint16_t GraphicsIndex = 0x3CE;
constexpr uint16_t GraphicsData = 0x3CF;
constexpr uint16_t CrtcIndex = 0x3D4;
constexpr uint16_t CrtcData = 0x3D5;

constexpr uint8_t KeepMemory = 0x80;
constexpr uint8_t SequencerReset = 0x00;
constexpr uint8_t ClockingMode = 0x01;
constexpr uint8_t SynchronousReset = 0x01;
constexpr uint8_t CrtcRetraceEnd = 0x11;
constexpr uint8_t CrtcCursorHigh = 0x0E;
constexpr uint8_t CrtcCursorLow = 0x0F;
constexpr uint8_t EnableVideo = 0x20;

constexpr uint32_t TextMemory = 0xB8000;
constexpr uint8_t BlankCharacter = 0x20;
constexpr uint8_t LightGreyOnBlack = 0x07;

constexpr uint8_t Mode03h = 0x03;
constexpr uint8_t Mode13h = 0x13;

// The sixteen-level grey ramp of the 256-colour default palette.
constexpr uint8_t GreyRamp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// An EGA colour number rgbRGB as DAC levels: capitals two thirds, small
// letters one third of full intensity.
DacEntry EgaColour(unsigned n)
{
    auto level = [n](unsigned primary, unsigned secondary) {
        return static_cast<uint8_t>(((n >> primary) & 1u) * 42 + ((n >> secondary) & 1u) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

void Program(Vga& vga, const ModeTable& table)
{
    vga.Out(SequencerIndex, SequencerReset);
    vga.Out(SequencerData, SynchronousReset);
    vga.Out(MiscOutputPort, table.misc_output);
    for (uint8_t i = 1; i < table.sequencer.size(); ++i) {
        vga.Out(SequencerIndex, i);
        vga.Out(SequencerData, table.sequencer[i]);
    }
    vga.Out(SequencerIndex, SequencerReset);
    vga.Out(SequencerData, table.sequencer[0]);

    // Lift the write protection of CRT controller registers 0 to 7 first.
    vga.Out(CrtcIndex, CrtcRetraceEnd);
    vga.Out(CrtcData, retrace_end::Protect::With(table.crtc[CrtcRetraceEnd], 0));
    for (uint8_t i = 0; i < table.crtc.size(); ++i) {
        vga.Out(CrtcIndex, i);
        vga.Out(CrtcData, table.crtc[i]);
    }
    for (uint8_t i = 0; i < table.graphics.size(); ++i) {
        vga.Out(GraphicsIndex, i);
        vga.Out(GraphicsData, table.graphics[i]);
    }
    vga.OnInputStatusRead();
    for (uint8_t i = 0; i < table.attribute.size(); ++i) {
        vga.Out(AttributePort, i);
        vga.Out(AttributePort, table.attribute[i]);
    }
    vga.Out(AttributePort, EnableVideo);
    vga.Out(PelMaskPort, 0xFF);
}

} // namespace

void BiosVideo::SetMode(uint8_t mode)
{
    const uint8_t number = mode & static_cast<uint8_t>(~KeepMemory);
    const bool graphics = number == Mode13h;
    Program(vga_, graphics ? GraphicsMode13h : TextMode03h);
    if (number != Mode03h && !graphics) {
        vga_.Out(SequencerIndex, ClockingMode);
        vga_.Out(SequencerData,
                 clocking_mode::ScreenOff::With(TextMode03h.sequencer[ClockingMode], 1));
    }
    LoadDefaultPalette(!graphics);
    if ((mode & KeepMemory) == 0) {
        if (graphics) {
            vga_.memory.Fill(0);
        } else {
            vga_.memory[0].fill(BlankCharacter);
            vga_.memory[1].fill(LightGreyOnBlack);
        }
    }
    mode_ = mode;
    MoveCursor(0, 0);
}

void BiosVideo::LoadDefaultPalette(bool text)
{
    for (unsigned i = 0; i < 256; ++i) {
        vga_.dac.SetEntry(static_cast<uint8_t>(i), DacEntry{0, 0, 0});
    }
    if (text) {
        for (unsigned i = 0; i < 64; ++i) {
            vga_.dac.SetEntry(static_cast<uint8_t>(i), EgaColour(i));
        }
        return;
    }
    // The sixteen text colours, then the grey ramp.
    constexpr uint8_t TextColours[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                         0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (unsigned i = 0; i < 16; ++i) {
        vga_.dac.SetEntry(static_cast<uint8_t>(i), EgaColour(TextColours[i]));
        vga_.dac.SetEntry(static_cast<uint8_t>(16 + i), {GreyRamp[i], GreyRamp[i], GreyRamp[i]});
    }
}

void BiosVideo::MoveCursor(unsigned row, unsigned column)
{
    cursor_row_ = row;
    cursor_column_ = column;
    const auto location = static_cast<uint16_t>(row * Columns + column);
    vga_.Out(CrtcIndex, CrtcCursorHigh);
    vga_.Out(CrtcData, static_cast<uint8_t>(location >> 8));
    vga_.Out(CrtcIndex, CrtcCursorLow);
    vga_.Out(CrtcData, static_cast<uint8_t>(location & 0xFF));
}

void BiosVideo::ScrollUp()
{
    // Text cell i lies at address 2i: character in plane 0, attribute in 1.
    auto& characters = vga_.memory[0];
    auto& attributes = vga_.memory[1];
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
        column = column > 0 ? column - 1 : 0;
        break;
    case '\a':
        break;
    default:
        // The character only: the cell keeps its attribute.
        vga_.Store(TextMemory + 2 * (row * Columns + column), character);
        if (++column == Columns) {
            column = 0;
            ++row;
        }
        break;
    }
    if (row == Rows) {
        ScrollUp();
        row = Rows - 1;
    }
    MoveCursor(row, column);
}

} // namespace emulator
