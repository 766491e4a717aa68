/*
 * CatchUp jumps emulated time forward once it lags too far; Hold waits once it leads too far.
 */
#include "emulator/real_time_pacer.hpp"

#include <algorithm>

namespace emulator {

Picoseconds RealTimePacer::CatchUp(Picoseconds now, Picoseconds limit)
{
    const Picoseconds real = RealNow();
    // With a lag of 20, now 100 and limit 125, real 130 gives 125 but real 115 leaves 100.
    return real - now > maximum_lag_ ? std::max(now, std::min(real, limit)) : now;
}

void RealTimePacer::Hold(Picoseconds now, Pacing pacing, Screen& screen)
{
    const Picoseconds allowed = pacing == Pacing::WithinLead ? MaximumLead : 0;
    if (now - RealNow() > allowed) {
        screen.Idle();
        WaitForRealTime(now);
    }
}

} // namespace emulator
