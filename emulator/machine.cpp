/*
 * Wires the parts together, using a built-in default for each null one, sets the initial mode and
 * then starts the beam at time zero.
 */
#include "emulator/machine.hpp"

namespace emulator {

Machine::Machine(MachineParts parts)
    : beam_(vga_, parts.screen != nullptr ? *parts.screen : no_screen_),
      bus_({vga_, bios_, beam_, parts.pacer != nullptr ? *parts.pacer : virtual_clock_,
            parts.screen != nullptr ? *parts.screen : no_screen_,
            parts.host != nullptr ? *parts.host : no_host_})
{
    bios_.SetMode(parts.initial_mode);
    beam_.Restart(0);
}

const Frame& Machine::ShowWhatIsLeft()
{
    RunUntil(Now() + 2 * beam_.Timing().Frame());
    return beam_.LastPicture();
}

} // namespace emulator
