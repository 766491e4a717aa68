#include "host/real_time_pacer.hpp"

#include <algorithm>

namespace host {

emulator::Picoseconds RealTimePacer::CatchUp(emulator::Picoseconds now, emulator::Picoseconds limit)
{
    // Only what lies beyond the lag is given up: the lag itself is made up
    // by running without sleeping, so a late wake costs the run no frame
    // that the lag could have kept.
    const emulator::Picoseconds real = RealNow();
    return real - now > maximum_lag_ ? std::max(now, std::min(real - maximum_lag_, limit)) : now;
}

void RealTimePacer::Hold(emulator::Picoseconds now, emulator::Pacing pacing)
{
    const emulator::Picoseconds allowed = pacing == emulator::Pacing::WithinLead ? MaximumLead : 0;
    if (now - RealNow() > allowed) {
        if (idle_screen_ != nullptr) {
            idle_screen_->Idle();
        }
        WaitForRealTime(now);
    }
}

} // namespace host
