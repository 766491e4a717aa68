// How the adapter's behaviour rows are written: the ports and registers
// they touch by name, mode 13h's values as the BIOS sets them, and one
// builder for each kind of step and probe.
#pragma once

#include "display/vga_registers.hpp"
#include "dos/checks/adapter_rows.hpp"

#include <stdint.h>

namespace checks::row_builders {

constexpr uint16_t AttributePort = 0x3C0;
constexpr uint16_t AttributeRead = 0x3C1;
constexpr uint16_t MiscOutputWrite = 0x3C2;
constexpr uint16_t MiscOutputRead = 0x3CC;
constexpr uint16_t PelMask = 0x3C6;
constexpr uint16_t DacReadIndex = 0x3C7;
// What port 3C7h reads after a write to 3C8h, and after one to 3C7h.
constexpr uint8_t DacWriting = 0x00;
constexpr uint8_t DacReading = 0x03;
constexpr uint16_t MonoCrtcIndex = 0x3B4;
constexpr uint16_t MonoCrtcData = 0x3B5;
constexpr uint16_t MonoStatus = 0x3BA;
// Attribute controller index bit 5: the palette drives the picture.
constexpr uint8_t PaletteSource = 0x20;

constexpr Step Out(uint16_t port, uint8_t value)
{
    return {Op::Out, port, 0, value};
}
constexpr Step Seq(uint8_t index, uint8_t value)
{
    return {Op::OutIndexed, vga::SequencerIndex, index, value};
}
constexpr Step Gc(uint8_t index, uint8_t value)
{
    return {Op::OutIndexed, vga::GraphicsIndex, index, value};
}
constexpr Step Crtc(uint8_t index, uint8_t value)
{
    return {Op::OutIndexed, vga::CrtcIndex, index, value};
}
// `index` as written to port 3C0h, palette source bit included.
constexpr Step Attr(uint8_t index, uint8_t value)
{
    return {Op::OutPair, AttributePort, index, value};
}
constexpr Step Store(uint16_t offset, uint8_t value)
{
    return {Op::Store, offset, 0, value};
}
constexpr Step Read(uint16_t port)
{
    return {Op::Read, port, 0, 0};
}
constexpr Step Expect(uint16_t port, uint8_t value)
{
    return {Op::Expect, port, 0, value};
}
constexpr Step ExpectGc(uint8_t index, uint8_t value)
{
    return {Op::ExpectIndexed, vga::GraphicsIndex, index, value};
}
constexpr Step ExpectCrtc(uint8_t index, uint8_t value)
{
    return {Op::ExpectIndexed, vga::CrtcIndex, index, value};
}
// The attribute flip-flop back to expecting an index.
constexpr Step ResetFlipFlop()
{
    return Read(vga::InputStatus1);
}

constexpr Probe Plane(uint8_t plane, uint16_t address, uint8_t value)
{
    return {Look::Plane, plane, address, 0, value};
}
constexpr Probe Pixel(uint16_t x, uint16_t y, uint8_t value)
{
    return {Look::Pixel, 0, x, y, value};
}
constexpr Probe Level(uint16_t x, uint16_t y, uint8_t component, uint8_t value)
{
    return {Look::Level, component, x, y, value};
}
constexpr Probe Fetched(uint16_t row, RowFact fact, uint8_t value)
{
    return {Look::Fetch, static_cast<uint8_t>(fact), 0, row, value};
}

// Graphics controller indices.
constexpr uint8_t SetReset = 0x00;
constexpr uint8_t EnableSetReset = 0x01;
constexpr uint8_t DataRotate = 0x03;
constexpr uint8_t ReadMapSelect = 0x04;
constexpr uint8_t Mode = 0x05;
constexpr uint8_t BitMask = 0x08;
// Data rotate bits 4-3: the logical function.
constexpr uint8_t And = 0x08;
constexpr uint8_t Or = 0x10;
constexpr uint8_t Xor = 0x18;
// CRT controller indices.
constexpr uint8_t HorizontalDisplayEnd = 0x01;
constexpr uint8_t VerticalTotal = 0x06;
constexpr uint8_t Overflow = 0x07;
constexpr uint8_t MaximumScanLine = 0x09;
constexpr uint8_t StartHigh = 0x0C;
constexpr uint8_t StartLow = 0x0D;
constexpr uint8_t RetraceEnd = 0x11;
constexpr uint8_t LineCompare = 0x18;
// Attribute controller indices.
constexpr uint8_t ModeControl = 0x10;
constexpr uint8_t PlaneEnable = 0x12;
constexpr uint8_t ColourSelect = 0x14;
constexpr uint8_t PanningIndex = 0x13;

// Mode 13h's standard values, as the BIOS sets them.
constexpr uint8_t StdHorizontalDisplayEnd = 0x4F;
constexpr uint8_t StdVerticalTotal = 0xBF;
constexpr uint8_t StdOverflow = 0x1F;
constexpr uint8_t StdRetraceEnd = 0x8E;
constexpr uint8_t Protect = 0x80; // retrace end bit 7: registers 0 to 7
constexpr uint8_t LineCompareBit8 = 0x10;
constexpr uint8_t StdMiscOutput = 0x63;
// Mode control for 16 colours: graphics, 8-bit colour off; bit 7 takes palette
// bits 5-4 from the colour select register.
constexpr uint8_t Graphics16 = 0x01;
constexpr uint8_t Palette54Select = 0x80;
// Memory mode bit 1: all 256 KiB present.
constexpr uint8_t ExtendedMemory = 0x02;
// CRT controller mode control as the 16-colour modes set it: byte addressing.
constexpr uint8_t ByteAddressing = 0xE3;

} // namespace checks::row_builders
