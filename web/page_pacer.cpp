#include "web/page_pacer.hpp"

#include "emulator/real_clock.hpp"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

namespace {

constexpr double PicosecondsPerMillisecond = 1e9;
constexpr double NanosecondsPerMillisecond = 1e6;
constexpr double MillisecondsPerSecond = 1e3;

// The page gets the thread back at least this often, so that it can draw.
constexpr double YieldInterval = 16.0;

double LastYield = 0; // the browser's clock, ms

void Yield(double milliseconds)
{
    emscripten_sleep(static_cast<unsigned>(std::ceil(milliseconds)));
    LastYield = emscripten_get_now();
}

} // namespace

namespace web {

void LetThePageRun()
{
    if (emscripten_get_now() - LastYield >= YieldInterval) {
        Yield(0);
    }
}

} // namespace web

namespace emulator {

// The browser's monotonic clock, counted from power-on, kept in `start_`.
RealClock::RealClock()
{
    const double now = emscripten_get_now();
    const double whole_seconds = std::floor(now / MillisecondsPerSecond);
    start_.tv_sec = static_cast<time_t>(whole_seconds);
    start_.tv_nsec = static_cast<long>((now - whole_seconds * MillisecondsPerSecond) *
                                       NanosecondsPerMillisecond);
}

Picoseconds RealClock::Now() const
{
    const double start = static_cast<double>(start_.tv_sec) * MillisecondsPerSecond +
                         static_cast<double>(start_.tv_nsec) / NanosecondsPerMillisecond;
    return static_cast<Picoseconds>((emscripten_get_now() - start) * PicosecondsPerMillisecond);
}

// A browser timer ends the wait: the page runs meanwhile.
void RealClock::SleepUntil(Picoseconds deadline) const
{
    const double remaining = static_cast<double>(deadline - Now()) / PicosecondsPerMillisecond;
    Yield(std::max(remaining, 0.0));
}

} // namespace emulator
