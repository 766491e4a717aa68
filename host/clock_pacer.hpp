// The real-time pacer on the host: the monotonic clock, and sleeps that end
// as close to their deadline as the host allows.
#pragma once

#include "host/real_clock.hpp"
#include "console/real_time_pacer.hpp"

namespace host {

class ClockPacer final : public console::RealTimePacer
{
  protected:
    Picoseconds RealNow() const override { return clock_.Now(); }
    void WaitForRealTime(Picoseconds moment) override { clock_.SleepUntil(moment); }

  private:
    RealClock clock_;
};

} // namespace host
