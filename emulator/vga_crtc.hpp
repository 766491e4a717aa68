// The CRT controller (ports 3D4h and 3D5h at the colour address): the beam's
// timing, and how the display address counter walks video memory.
#pragma once

#include "emulator/bit_field.hpp"
#include "emulator/indexed_registers.hpp"

#include <cstdint>

namespace emulator {

namespace crtc_index {
constexpr uint8_t HorizontalTotal = 0x00;
constexpr uint8_t HorizontalDisplayEnd = 0x01;
constexpr uint8_t StartHorizontalBlanking = 0x02;
constexpr uint8_t EndHorizontalBlanking = 0x03;
constexpr uint8_t StartHorizontalRetrace = 0x04;
constexpr uint8_t EndHorizontalRetrace = 0x05;
constexpr uint8_t VerticalTotal = 0x06;
constexpr uint8_t Overflow = 0x07;
constexpr uint8_t PresetRowScan = 0x08;
constexpr uint8_t MaximumScanLine = 0x09;
constexpr uint8_t CursorStart = 0x0A;
constexpr uint8_t CursorEnd = 0x0B;
constexpr uint8_t StartAddressHigh = 0x0C;
constexpr uint8_t StartAddressLow = 0x0D;
constexpr uint8_t CursorLocationHigh = 0x0E;
constexpr uint8_t CursorLocationLow = 0x0F;
constexpr uint8_t VerticalRetraceStart = 0x10;
constexpr uint8_t VerticalRetraceEnd = 0x11;
constexpr uint8_t VerticalDisplayEnd = 0x12;
constexpr uint8_t Offset = 0x13;
constexpr uint8_t UnderlineLocation = 0x14;
constexpr uint8_t StartVerticalBlanking = 0x15;
constexpr uint8_t EndVerticalBlanking = 0x16;
constexpr uint8_t ModeControl = 0x17;
constexpr uint8_t LineCompare = 0x18;
constexpr uint8_t Count = 0x19;
} // namespace crtc_index

namespace overflow {
using VerticalTotalBit8 = HighBit<0, 8>;
using VerticalDisplayEndBit8 = HighBit<1, 8>;
using VerticalRetraceStartBit8 = HighBit<2, 8>;
using LineCompareBit8 = HighBit<4, 8>;
using VerticalTotalBit9 = HighBit<5, 9>;
using VerticalDisplayEndBit9 = HighBit<6, 9>;
using VerticalRetraceStartBit9 = HighBit<7, 9>;
} // namespace overflow

namespace max_scan_line {
using ScanLines = BitField<0, 5>;
using LineCompareBit9 = HighBit<6, 9>;
using DoubleScan = BitField<7>;
} // namespace max_scan_line

namespace cursor_start {
using Line = BitField<0, 5>;
using CursorOff = BitField<5>;
} // namespace cursor_start

namespace retrace_end {
using EndLine = BitField<0, 4>;
using Protect = BitField<7>;
} // namespace retrace_end

namespace underline {
using Doubleword = BitField<6>;
} // namespace underline

namespace mode_control {
using AddressWrap = BitField<5>;
using ByteMode = BitField<6>;
} // namespace mode_control

// How the display address counter becomes a plane address.
enum class AddressUnit : uint8_t
{
    Byte,
    Word,
    Doubleword
};

// Plane addresses one step of the address counter moves in each unit.
constexpr unsigned AddressUnitBytes(AddressUnit unit)
{
    return unit == AddressUnit::Doubleword ? 4u : unit == AddressUnit::Word ? 2u : 1u;
}

// Counts are decoded as the beam sees them: the registers hold most of them
// minus one or two, with their high bits in the overflow registers.
// Data writes go through VgaCrtc::WriteData alone, so that nothing gets
// round the write protection.
class VgaCrtc : private IndexedRegisters<crtc_index::Count>
{
  public:
    using IndexedRegisters::ReadData;
    using IndexedRegisters::ReadIndex;
    using IndexedRegisters::Register;
    using IndexedRegisters::RegisterCount;
    using IndexedRegisters::WriteIndex;

    // At the colour addresses, where mode 13h and mode 03h put them.
    static constexpr uint16_t IndexPort = 0x3D4;
    static constexpr uint16_t DataPort = 0x3D5;

    // While the protect bit is set, registers 0 to 7 ignore writes but for
    // the overflow register's line compare bit.
    void WriteData(uint8_t value);

    unsigned HorizontalTotal() const { return Register(crtc_index::HorizontalTotal) + 5u; }
    unsigned HorizontalDisplay() const { return Register(crtc_index::HorizontalDisplayEnd) + 1u; }
    unsigned VerticalTotal() const
    {
        return (Register(crtc_index::VerticalTotal) | overflow::VerticalTotalBit8::Placed(Over()) |
                overflow::VerticalTotalBit9::Placed(Over())) +
               2u;
    }
    unsigned VerticalDisplay() const
    {
        return (Register(crtc_index::VerticalDisplayEnd) |
                overflow::VerticalDisplayEndBit8::Placed(Over()) |
                overflow::VerticalDisplayEndBit9::Placed(Over())) +
               1u;
    }
    // The first line of vertical retrace, and the low four bits of the line
    // that ends it.
    unsigned RetraceStart() const
    {
        return Register(crtc_index::VerticalRetraceStart) |
               overflow::VerticalRetraceStartBit8::Placed(Over()) |
               overflow::VerticalRetraceStartBit9::Placed(Over());
    }
    uint8_t RetraceEnd() const
    {
        return retrace_end::EndLine::Get(Register(crtc_index::VerticalRetraceEnd));
    }
    // The line after which the address counter starts again from 0.
    unsigned LineCompare() const
    {
        return Register(crtc_index::LineCompare) | overflow::LineCompareBit8::Placed(Over()) |
               max_scan_line::LineCompareBit9::Placed(MaxScan());
    }
    unsigned ScanLinesPerRow() const { return max_scan_line::ScanLines::Get(MaxScan()) + 1u; }
    bool DoubleScan() const { return max_scan_line::DoubleScan::IsSet(MaxScan()); }
    // The scan lines that show one row of graphics pixels, doubling included.
    unsigned LinesPerRow() const { return ScanLinesPerRow() * (DoubleScan() ? 2u : 1u); }

    uint16_t StartAddress() const
    {
        return Word(crtc_index::StartAddressHigh, crtc_index::StartAddressLow);
    }
    uint16_t CursorLocation() const
    {
        return Word(crtc_index::CursorLocationHigh, crtc_index::CursorLocationLow);
    }
    uint8_t CursorFirstLine() const
    {
        return cursor_start::Line::Get(Register(crtc_index::CursorStart));
    }
    uint8_t CursorLastLine() const
    {
        return cursor_start::Line::Get(Register(crtc_index::CursorEnd));
    }
    bool CursorOff() const
    {
        return cursor_start::CursorOff::IsSet(Register(crtc_index::CursorStart));
    }

    // The Offset register: half the address counter units from one row to
    // the next.
    uint8_t Offset() const { return Register(crtc_index::Offset); }
    uint16_t RowPitch() const { return static_cast<uint16_t>(Offset() * 2u); }
    // Plane addresses from one row's start to the next: the offset times 2
    // in byte mode, 4 in word mode, 8 in doubleword mode.
    unsigned RowBytes() const { return RowPitch() * AddressUnitBytes(Addressing()); }
    AddressUnit Addressing() const
    {
        if (underline::Doubleword::IsSet(Register(crtc_index::UnderlineLocation))) {
            return AddressUnit::Doubleword;
        }
        return mode_control::ByteMode::IsSet(Register(crtc_index::ModeControl)) ? AddressUnit::Byte
                                                                                : AddressUnit::Word;
    }
    bool AddressWrap() const
    {
        return mode_control::AddressWrap::IsSet(Register(crtc_index::ModeControl));
    }

  private:
    uint8_t Over() const { return Register(crtc_index::Overflow); }
    uint8_t MaxScan() const { return Register(crtc_index::MaximumScanLine); }
    uint16_t Word(uint8_t high, uint8_t low) const
    {
        return static_cast<uint16_t>(Register(high) << 8 | Register(low));
    }
};

} // namespace emulator
