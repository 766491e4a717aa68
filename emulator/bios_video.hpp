// The video BIOS (interrupt 10h): mode get and set, and the teletype output
// that DOS console text goes through in text modes. It programs the adapter
// through the same ports a program would.
#pragma once

#include "emulator/vga.hpp"

#include <cstdint>

namespace emulator {

class BiosVideo
{
  public:
    explicit BiosVideo(Vga& vga) : vga_(vga) {}

    // Function 0Fh: the mode number last set, as it was passed.
    uint8_t GetMode() const { return mode_; }

    // Function 00h. Modes 03h and 13h get their standard registers; any other
    // number is accepted and reported back, on a blanked text screen. Bit 7
    // keeps video memory as it is.
    void SetMode(uint8_t mode);

    // Function 0Eh in a text mode: the character at the cursor, which moves
    // on; carriage return, line feed, backspace and bell act; the screen
    // scrolls at the bottom.
    void Teletype(uint8_t character);

    static constexpr unsigned Columns = 80;
    static constexpr unsigned Rows = 25;

  private:
    void LoadDefaultPalette(bool text);
    void MoveCursor(unsigned row, unsigned column);
    void ScrollUp();

    Vga& vga_;
    uint8_t mode_ = 0x03;
    unsigned cursor_row_ = 0;
    unsigned cursor_column_ = 0;
};

} // namespace emulator
