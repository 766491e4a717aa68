// The CRT controller (ports 3D4h and 3D5h at the colour address): the beam's
// timing, and how the display address counter walks video memory.
#pragma once

#include "emulator/bit_field.hpp"

#include <array>
#include <cstdint>

namespace emulator {

namespace max_scan_line {
using ScanLines = BitField<0, 5>;
using LineCompareBit9 = BitField<6>;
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

class VgaCrtc
{
  public:
    static constexpr uint8_t RegisterCount = 0x19;

    uint8_t ReadIndex() const { return index_; }
    void WriteIndex(uint8_t value) { index_ = value; }
    uint8_t ReadData() const;
    void WriteData(uint8_t value);

    // Decoded fields, refreshed on every data write. Counts are as the beam
    // sees them: the registers hold most of them minus one or two.
    unsigned horizontal_total = 0;   // character clocks per line
    unsigned horizontal_display = 0; // character clocks shown per line
    unsigned vertical_total = 0;     // lines per frame
    unsigned vertical_display = 0;   // lines shown per frame
    unsigned retrace_start = 0;      // first line of vertical retrace
    uint8_t retrace_end = 0;         // low four bits of the line that ends it
    unsigned scan_lines_per_row = 1;
    bool double_scan = false;
    unsigned line_compare = 0;
    uint16_t start_address = 0;
    uint16_t cursor_location = 0;
    uint8_t cursor_first_line = 0;
    uint8_t cursor_last_line = 0;
    bool cursor_off = false;
    uint16_t row_pitch = 0; // address counter units from one row to the next
    AddressUnit address_unit = AddressUnit::Byte;
    bool address_wrap = false;

  private:
    void Decode();

    uint8_t index_ = 0;
    std::array<uint8_t, RegisterCount> registers_{};
};

} // namespace emulator
