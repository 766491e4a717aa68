#include "display/display.hpp"
#include "display/pc.hpp"
#include "display/vga_registers.hpp"

void SetPaletteEntry(uint16_t index, uint8_t red, uint8_t green, uint8_t blue)
{
    // The components go out unchanged: the DAC itself keeps their low six bits.
    pc::DisableInterrupts();
    pc::OutPort(vga::DacWriteIndex, static_cast<uint8_t>(index));
    pc::OutPort(vga::DacData, red);
    pc::OutPort(vga::DacData, green);
    pc::OutPort(vga::DacData, blue);
    pc::EnableInterrupts();
}
