/*
 * Keeps time in picoseconds since construction: Now subtracts the start reading, and SleepUntil
 * adds it back to get an absolute moment on the same monotonic clock.
 */
#include "host/real_clock.hpp"

#include <cerrno>

namespace host {

namespace {
constexpr int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr emulator::Picoseconds PicosecondsPerNanosecond = 1000;

} // namespace

RealClock::RealClock()
{
    clock_gettime(CLOCK_MONOTONIC, &start_);
}

emulator::Picoseconds RealClock::Now() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t ns =
        (now.tv_sec - start_.tv_sec) * NanosecondsPerSecond + (now.tv_nsec - start_.tv_nsec);
    return ns * PicosecondsPerNanosecond;
}

void RealClock::SleepUntil(emulator::Picoseconds deadline) const
{
    // The sum may pass a second and must carry: a start of 900,000,000 ns plus a 200 ms deadline
    // makes 1,100,000,000, so one second more and 100,000,000 ns.
    const int64_t ns = start_.tv_nsec + deadline / PicosecondsPerNanosecond;
    timespec wake{};
    wake.tv_sec = start_.tv_sec + static_cast<time_t>(ns / NanosecondsPerSecond);
    wake.tv_nsec = static_cast<long>(ns % NanosecondsPerSecond);
    // The wake time is absolute, so a sleep cut short by a signal resumes without lengthening.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

} // namespace host
