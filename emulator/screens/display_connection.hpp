// A display server that goes away mid-run. Xlib's own answer is to call
// exit(), which would run the program's exit work through the dead
// connection; instead the run ends at once, with a one-line message and
// exit status DisplayLostStatus.
#pragma once

namespace emulator {

// Call once the window screen talks to an X server.
void EndRunWhenDisplayConnectionIsLost();

constexpr int DisplayLostStatus = 1;

} // namespace emulator
