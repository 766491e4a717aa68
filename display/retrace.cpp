/*
 * Polls the retrace bit in two loops, first until it is set, then until it clears.
 */
#include "display/display.hpp"
#include "display/pc.hpp"
#include "display/vga_registers.hpp"

namespace {

bool InVerticalRetrace()
{
    return (pc::InPort(vga::InputStatus1) & vga::status::VerticalRetrace) != 0;
}

} // namespace

void WaitVerticalRetrace()
{
    while (!InVerticalRetrace()) {
    }
    // An interrupt handler running here could delay noticing the end.
    pc::DisableInterrupts();
    while (InVerticalRetrace()) {
    }
    pc::EnableInterrupts();
}
