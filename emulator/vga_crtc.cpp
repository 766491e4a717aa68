#include "emulator/vga_crtc.hpp"

namespace emulator {

namespace {
constexpr uint8_t HorizontalTotal = 0x00;
constexpr uint8_t HorizontalDisplayEnd = 0x01;
constexpr uint8_t VerticalTotal = 0x06;
constexpr uint8_t Overflow = 0x07;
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
constexpr uint8_t ModeControl = 0x17;
constexpr uint8_t LineCompare = 0x18;

// The only bit of registers 0 to 7 that stays writable under protection.
using OverflowLineCompareBit8 = BitField<4>;
} // namespace

uint8_t VgaCrtc::ReadData() const
{
    return index_ < RegisterCount ? registers_[index_] : 0xFF;
}

void VgaCrtc::WriteData(uint8_t value)
{
    if (index_ >= RegisterCount) {
        return;
    }
    const bool protect = retrace_end::Protect::IsSet(registers_[VerticalRetraceEnd]);
    if (protect && index_ <= Overflow) {
        if (index_ == Overflow) {
            registers_[Overflow] = OverflowLineCompareBit8::With(
                registers_[Overflow], OverflowLineCompareBit8::Get(value));
            Decode();
        }
        return;
    }
    registers_[index_] = value;
    Decode();
}

void VgaCrtc::Decode()
{
    const auto& r = registers_;
    const uint8_t overflow = r[Overflow];
    const uint8_t max_scan = r[MaximumScanLine];

    horizontal_total = r[HorizontalTotal] + 5u;
    horizontal_display = r[HorizontalDisplayEnd] + 1u;
    vertical_total = (r[VerticalTotal] | HighBit(overflow, 0, 8) | HighBit(overflow, 5, 9)) + 2u;
    vertical_display =
        (r[VerticalDisplayEnd] | HighBit(overflow, 1, 8) | HighBit(overflow, 6, 9)) + 1u;
    retrace_start = r[VerticalRetraceStart] | HighBit(overflow, 2, 8) | HighBit(overflow, 7, 9);
    retrace_end = retrace_end::EndLine::Get(r[VerticalRetraceEnd]);
    line_compare = r[LineCompare] | HighBit(overflow, 4, 8) | HighBit(max_scan, 6, 9);

    scan_lines_per_row = max_scan_line::ScanLines::Get(max_scan) + 1u;
    double_scan = max_scan_line::DoubleScan::IsSet(max_scan);

    cursor_first_line = cursor_start::Line::Get(r[CursorStart]);
    cursor_off = cursor_start::CursorOff::IsSet(r[CursorStart]);
    cursor_last_line = cursor_start::Line::Get(r[CursorEnd]);
    start_address = static_cast<uint16_t>(r[StartAddressHigh] << 8 | r[StartAddressLow]);
    cursor_location = static_cast<uint16_t>(r[CursorLocationHigh] << 8 | r[CursorLocationLow]);

    row_pitch = static_cast<uint16_t>(r[Offset] * 2u);
    if (underline::Doubleword::IsSet(r[UnderlineLocation])) {
        address_unit = AddressUnit::Doubleword;
    } else if (mode_control::ByteMode::IsSet(r[ModeControl])) {
        address_unit = AddressUnit::Byte;
    } else {
        address_unit = AddressUnit::Word;
    }
    address_wrap = mode_control::AddressWrap::IsSet(r[ModeControl]);
}

} // namespace emulator
