// Reading the emulated adapter back: the byte a mode-13h offset landed on,
// and the picture after the beam has shown it.
#pragma once

#include "emulator/machine.hpp"

namespace testing_support {

// The byte at window offset `offset` as chain 4 stores it.
inline uint8_t Chain4Byte(emulator::Machine& machine, uint16_t offset)
{
    return machine.Adapter().memory[offset & 3u][offset & ~3u];
}

// Lets the beam finish the frame under way and one more, so that the last
// picture handed to the screen shows video memory as it is now.
inline const emulator::Frame& ShownPicture(emulator::Machine& machine)
{
    machine.RunUntil(machine.Now() + 2 * machine.Timing().Frame());
    return machine.LastFrame();
}

} // namespace testing_support
