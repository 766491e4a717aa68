// Where the emulated adapter's picture goes: a window, the terminal, files,
// or nowhere. The machine calls a screen from its one thread; every call has
// a default that does nothing, so running headless costs nothing.
#pragma once

#include "emulator/frame.hpp"

#include <cstdint>

namespace emulator {

class Screen
{
  public:
    virtual ~Screen() = default;

    // At the start of every vertical retrace, with the picture the beam has
    // just finished. The frame stays valid until the next call.
    virtual void Present(const Frame& frame) { (void)frame; }

    // After every BIOS mode set, before anything is drawn or printed in the
    // new mode.
    virtual void ModeSet(uint8_t mode, bool text)
    {
        (void)mode;
        (void)text;
    }

    // Before the machine sleeps to keep pace with real time.
    virtual void Idle() {}

    // Whether the machine need fetch pictures at all. Asked once, when the
    // machine is switched on.
    virtual bool ShowsPictures() const { return true; }
};

// Shows nothing, so the machine spares itself the scan-out: a run with no
// screen costs only the program's own work and the pacing.
class HeadlessScreen final : public Screen
{
  public:
    bool ShowsPictures() const override { return false; }
};

} // namespace emulator
