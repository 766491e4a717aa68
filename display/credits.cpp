#include "display/display.hpp"
#include "display/pc.hpp"
#include "display/vga_registers.hpp"

#include <stddef.h>

namespace {

constexpr char LineEnd[] = "\r\n";
constexpr char CreditLine[] = "Coded by TOBRIX ...";

// The text without its terminating zero.
template <size_t Size> void Write(const char (&text)[Size])
{
    pc::WriteConsole(text, static_cast<uint16_t>(Size - 1));
}

} // namespace

void ShowCredits()
{
    // 80 x 25 colour text whatever mode the run started in: the credit line
    // needs a text mode, and the mode set clears the screen and homes the
    // cursor.
    pc::BiosSetVideoMode(vga::TextMode03h);
    Write(LineEnd);
    Write(CreditLine);
    Write(LineEnd);
}
