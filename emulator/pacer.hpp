// Keeps emulated time in step with the world outside the machine. The beam
// and the bus tell the pacer where emulated time stands; the pacer decides
// whether the caller waits, or whether emulated time jumps ahead because the
// host fell behind. On the virtual clock (this base class) nothing waits and
// nothing jumps: every run gives the same result as fast as the host allows.
// A real-time pacer sleeps; a browser's pacer yields to the page instead.
#pragma once

#include "emulator/screen.hpp"
#include "emulator/time.hpp"

#include <cstdint>

namespace emulator {

// How closely a wait keeps to real time.
enum class Pacing : uint8_t
{
    ToTheMoment, // retrace edges and pictures: the programs pace themselves by them
    WithinLead   // stores and other status edges: a little ahead is as good
};

class Pacer
{
  public:
    virtual ~Pacer() = default;

    // Where emulated time goes on from when it stands at `now`: `now`, or,
    // when it has fallen too far behind real time, real time, but never past
    // `limit`.
    virtual Picoseconds CatchUp(Picoseconds now, Picoseconds limit)
    {
        (void)limit;
        return now;
    }

    // Holds the caller while emulated time `now` runs ahead of real time by
    // more than `pacing` allows. The screen may use the wait first.
    virtual void Hold(Picoseconds now, Pacing pacing, Screen& screen)
    {
        (void)now;
        (void)pacing;
        (void)screen;
    }
};

} // namespace emulator
