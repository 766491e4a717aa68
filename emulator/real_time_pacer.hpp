// Paces the machine as the original adapter ran: emulated time may run a
// little ahead of real time (stores are cheap on the host) or fall a little
// behind (while a screen draws, or the host is busy), and the pacer keeps
// both within bounds. Retrace edges and pictures are kept to the moment.
#pragma once

#include "emulator/pacer.hpp"
#include "emulator/real_clock.hpp"

namespace emulator {

// How far stores may run ahead of real time before the machine sleeps.
constexpr Picoseconds MaximumLead = Milliseconds(10);

// How far emulated time may fall behind real time before it jumps forward.
// Within it the machine runs without sleeping until it has caught up, so no
// time is lost.
constexpr Picoseconds MaximumLag = Milliseconds(20);

class RealTimePacer : public Pacer
{
  public:
    // `maximum_lag`: more where the host's wakes are less punctual (a
    // browser's timers can be tens of milliseconds late).
    explicit RealTimePacer(Picoseconds maximum_lag = MaximumLag) : maximum_lag_(maximum_lag) {}
    Picoseconds CatchUp(Picoseconds now, Picoseconds limit) override;
    void Hold(Picoseconds now, Pacing pacing, Screen& screen) override;

  protected:
    // Real time since the machine was switched on, and a wait until a moment
    // of it. A pacer that must not block (a browser's) waits its own way.
    virtual Picoseconds RealNow() const { return clock_.Now(); }
    virtual void WaitForRealTime(Picoseconds moment) { clock_.SleepUntil(moment); }

  private:
    Picoseconds maximum_lag_;
    RealClock clock_;
};

} // namespace emulator
