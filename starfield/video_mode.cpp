#include "display/display.hpp"
#include "display/pc.hpp"
#include "display/vga_registers.hpp"
#include "starfield/starfield.hpp"

namespace starfield {

void EnterGreyMode()
{
    PreviousVideoMode = pc::BiosGetVideoMode();
    pc::BiosSetVideoMode(vga::Mode13h);
    // Entry 0 gets 64, which the six-bit DAC holds as 0: black background.
    // Entries 1 to 63 fall from white (63) to the dimmest grey (1).
    for (uint8_t i = 0; i < 64; ++i) {
        const uint8_t level = static_cast<uint8_t>(64 - i);
        SetPaletteEntry(i, level, level, level);
    }
}

void RestoreVideoMode()
{
    pc::BiosSetVideoMode(PreviousVideoMode);
}

} // namespace starfield
