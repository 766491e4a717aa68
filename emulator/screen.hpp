// Where the emulated adapter's picture goes: a window, the terminal, files,
// or nowhere. The machine calls a screen from its one thread; every call has
// a default that does nothing, so running headless costs nothing.
#pragma once

#include "emulator/frame.hpp"

#include <cstdint>

namespace emulator {

class AdapterWatch;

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

    // Just before a BIOS mode set, with the picture video memory holds then,
    // every row fetched at once: the last picture of the old mode, finished.
    // Only for screens that take pictures.
    virtual void BeforeModeSet(const Frame& settled) { (void)settled; }

    // Which pictures the machine fetches: none at all, those the beam shows
    // (each row as the beam reaches it, tearing and all), or video memory as
    // it stands at the start of each retrace. Asked once, when the machine
    // is switched on.
    enum class Scan : uint8_t
    {
        None,
        AsTheBeamShows,
        Settled
    };
    virtual Scan Pictures() const { return Scan::AsTheBeamShows; }

    // The watch the screen wants observing the machine's bus from the next
    // event on (the X-ray's, while it is shown), or none. Whoever runs the
    // machine attaches it.
    virtual AdapterWatch* WantedWatch() { return nullptr; }
};

// Shows nothing, so the machine spares itself the scan-out: a run with no
// screen costs only the program's own work and the pacing.
class HeadlessScreen final : public Screen
{
  public:
    Scan Pictures() const override { return Scan::None; }
};

} // namespace emulator
