// Keeps emulated time in step with the world outside the machine. Only the
// bus calls it: it tells the pacer where emulated time stands, and the pacer
// decides whether the bus waits, or whether emulated time jumps ahead because
// the host fell behind. On the virtual clock (this base class) nothing waits
// and nothing jumps: every run gives the same result as fast as the host
// allows. The host's pacer sleeps; the page's yields to the browser instead.
#pragma once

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
    // more than `pacing` allows.
    virtual void Hold(Picoseconds now, Pacing pacing)
    {
        (void)now;
        (void)pacing;
    }

    // From Suspend to Resume the machine stands still while real time goes
    // on (held at a picture, busy with a mode set): that real time is left
    // out of the pace, so emulated time goes on from where it stood,
    // neither jumping ahead nor racing to catch up.
    virtual void Suspend() {}
    virtual void Resume() {}
};

} // namespace emulator
