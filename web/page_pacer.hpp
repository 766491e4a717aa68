// Pacing in the page. The page has one thread, and the program's main
// sequence runs on it unchanged: where the machine would sleep, it hands the
// thread back to the page instead (Asyncify unwinds the program's stack and
// the page's next animation frame rewinds it), so the page draws and stays
// responsive while the program runs.
#pragma once

#include "console/real_time_pacer.hpp"

namespace web {

// The adapter's pace, kept to the browser's clock. Its wakes come late now
// and then (by hundreds of milliseconds on a busy host), so emulated time may
// lag much further than on the host before it jumps: within that the machine
// catches up by running without waits, and no time is lost.
class PagePacer final : public console::RealTimePacer
{
  public:
    PagePacer();
    // As on the host; a machine that has fallen behind and never needs to
    // wait still gives the page the thread now and then.
    void Hold(emulator::Picoseconds now, emulator::Pacing pacing) override;

  protected:
    emulator::Picoseconds RealNow() const override;
    void WaitForRealTime(emulator::Picoseconds moment) override;

  private:
    double start_; // the browser's clock at power-on, ms
};

// The virtual clock in the page: nothing waits, as fast as the machine goes,
// but the page gets the thread now and then at a retrace to show the run.
class PageVirtualPacer final : public emulator::Pacer
{
  public:
    void Hold(emulator::Picoseconds now, emulator::Pacing pacing) override;
};

} // namespace web
