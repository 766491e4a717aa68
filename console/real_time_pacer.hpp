// Paces the machine as the original adapter ran: emulated time may run a
// little ahead of real time (stores are cheap on the host) or fall a little
// behind (while a screen draws, or the host is busy), and the pacer keeps
// both within bounds. Retrace edges and pictures are kept to the moment.
// Real time while the machine stands still (held at a picture, busy with a
// mode set) is left out. The rules only: the real clock and the wait are the
// deriving pacer's (the host's clock, the browser's, or a test's).
#pragma once

#include "emulator/pacer.hpp"

namespace console {

using emulator::Picoseconds;

// How far stores may run ahead of real time before the machine sleeps.
constexpr emulator::Picoseconds MaximumLead = emulator::Milliseconds(10);

// How far emulated time may fall behind real time before it jumps forward,
// to this far behind: within it the machine runs without sleeping until it
// has caught up, so no time within it is lost.
constexpr emulator::Picoseconds MaximumLag = emulator::Milliseconds(20);

// Takes the pacer's waits for real time instead of the pacer: a session,
// which hands each to its face to wait on (taking input meanwhile).
class WaitTaker
{
  public:
    virtual ~WaitTaker() = default;
    // `moment` on the pacer's clock, as WaitUntil takes it.
    virtual void TakeWait(emulator::Picoseconds moment) = 0;
};

class RealTimePacer : public emulator::Pacer
{
  public:
    // `maximum_lag`: more where the host's wakes are less punctual (a
    // browser's timers can be tens of milliseconds late).
    explicit RealTimePacer(emulator::Picoseconds maximum_lag = MaximumLag)
        : maximum_lag_(maximum_lag)
    {
    }
    emulator::Picoseconds CatchUp(emulator::Picoseconds now, emulator::Picoseconds limit) override;
    void Hold(emulator::Picoseconds now, emulator::Pacing pacing) override;
    void Suspend() override;
    void Resume() override;

    // Where the waits go from here on (none: the pacer waits itself).
    void HandWaitsTo(WaitTaker* taker) { taker_ = taker; }
    // Waits until real time `moment` of the pacer's clock: a face's wait.
    void WaitUntil(emulator::Picoseconds moment) { WaitForRealTime(moment); }

  protected:
    // Real time since the machine was switched on, and a wait until a
    // moment of it.
    virtual emulator::Picoseconds RealNow() const = 0;
    virtual void WaitForRealTime(emulator::Picoseconds moment) = 0;

  private:
    // Real time counted as the run's: less what was left out.
    emulator::Picoseconds RunTime() const { return RealNow() - left_out_; }

    emulator::Picoseconds maximum_lag_;
    emulator::Picoseconds left_out_ = 0;
    bool suspended_ = false;
    emulator::Picoseconds suspended_at_ = 0; // real time
    WaitTaker* taker_ = nullptr;
};

} // namespace console
