// Real time for a paced machine: a monotonic clock counted from the moment
// the clock was made, and sleeps that end as close to their deadline as the
// host allows (see prompt_wakes.hpp).
#pragma once

#include "emulator/time.hpp"

#include <ctime>

namespace host {

using emulator::Picoseconds;

class RealClock
{
  public:
    RealClock();
    emulator::Picoseconds Now() const;
    void SleepUntil(emulator::Picoseconds deadline) const;

  private:
    timespec start_{};
};

} // namespace host
