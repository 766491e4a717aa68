#include "console/real_time_pacer.hpp"

#include <algorithm>

namespace console {

emulator::Picoseconds RealTimePacer::CatchUp(emulator::Picoseconds now, emulator::Picoseconds limit)
{
    // Only what lies beyond the lag is given up: the lag itself is made up
    // by running without sleeping, so a late wake costs the run no frame
    // that the lag could have kept.
    const emulator::Picoseconds real = RunTime();
    return real - now > maximum_lag_ ? std::max(now, std::min(real - maximum_lag_, limit)) : now;
}

void RealTimePacer::Hold(emulator::Picoseconds now, emulator::Pacing pacing)
{
    const emulator::Picoseconds allowed = pacing == emulator::Pacing::WithinLead ? MaximumLead : 0;
    if (now - RunTime() > allowed) {
        if (taker_ != nullptr) {
            taker_->TakeWait(now + left_out_);
        } else {
            WaitForRealTime(now + left_out_);
        }
    }
}

void RealTimePacer::Suspend()
{
    if (!suspended_) {
        suspended_ = true;
        suspended_at_ = RealNow();
    }
}

void RealTimePacer::Resume()
{
    if (suspended_) {
        suspended_ = false;
        left_out_ += RealNow() - suspended_at_;
    }
}

} // namespace console
