#include "host/prompt_wakes.hpp"

#include <cstdint>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace host {

namespace {

// A time slice shorter than the scheduler's default lets a wake preempt
// whatever else runs on the core, so the machine wakes on time even while
// other processes keep every core busy. Asking needs no privilege; a kernel
// that does not know the request leaves the slice as it was.
constexpr uint64_t RequestedSliceNanoseconds = 100'000;

struct SchedulingAttributes
{
    uint32_t size;
    uint32_t policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime;
    uint64_t deadline;
    uint64_t period;
};

void AskForShortSlice()
{
    SchedulingAttributes attributes{};
    attributes.size = sizeof attributes;
    attributes.runtime = RequestedSliceNanoseconds;
    syscall(SYS_sched_setattr, 0, &attributes, 0u);
}

} // namespace

void RequestPromptWakes()
{
    // The default slack of 50 us would make every wake late by as much.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // Where the host allows it (root, or an RTPRIO limit), the lowest
    // real-time priority makes the wake at each retrace certain; the machine
    // sleeps most of every frame, so it takes little from anyone. Elsewhere
    // the short slice does what it can.
    sched_param lowest{};
    lowest.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (sched_setscheduler(0, SCHED_FIFO, &lowest) != 0) {
        AskForShortSlice();
    }
}

} // namespace host
