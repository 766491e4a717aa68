// Pacing in the page. The page has one thread: the program runs on a stack
// of its own (a fiber), and where the machine would wait for real time the
// session hands the wait to the page's loop, which gives the browser the
// thread until an animation frame at or after that moment.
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
    // The browser's clock (ms) at the pacer's real time `moment`.
    double BrowserTime(emulator::Picoseconds moment) const;

  protected:
    emulator::Picoseconds RealNow() const override;
    // The page never waits on its thread: its waits go to the page's loop.
    void WaitForRealTime(emulator::Picoseconds moment) override { (void)moment; }

  private:
    double start_; // the browser's clock at power-on, ms
};

} // namespace web
