#include "web/page_pacer.hpp"

#include <emscripten.h>

extern "C" {
// Returns at the first animation frame at or after `moment` (the browser's
// clock, ms), or by a timer where animation frames stall.
void PageSleepUntil(double moment);
}

namespace web {

namespace {

constexpr double PicosecondsPerMillisecond = 1e9;

// A browser on a busy host may not run the page for hundreds of
// milliseconds; up to a second of that is made up, so the run keeps its
// length.
constexpr emulator::Picoseconds MaximumPageLag = emulator::Milliseconds(1000);

// The page gets the thread back at least this often, so that it can draw.
constexpr double YieldInterval = 16.0;

double LastYield = 0; // the browser's clock, ms

// A machine that never waits still gives the page the thread now and then.
void LetThePageRun()
{
    if (emscripten_get_now() - LastYield >= YieldInterval) {
        emscripten_sleep(0);
        LastYield = emscripten_get_now();
    }
}

} // namespace

PagePacer::PagePacer() : RealTimePacer(MaximumPageLag), start_(emscripten_get_now()) {}

void PagePacer::Hold(emulator::Picoseconds now, emulator::Pacing pacing)
{
    RealTimePacer::Hold(now, pacing);
    LetThePageRun();
}

emulator::Picoseconds PagePacer::RealNow() const
{
    return static_cast<emulator::Picoseconds>((emscripten_get_now() - start_) *
                                              PicosecondsPerMillisecond);
}

// The page runs meanwhile, and wakes the machine at an animation frame.
void PagePacer::WaitForRealTime(emulator::Picoseconds moment)
{
    PageSleepUntil(start_ + static_cast<double>(moment) / PicosecondsPerMillisecond);
    LastYield = emscripten_get_now();
}

void PageVirtualPacer::Hold(emulator::Picoseconds now, emulator::Pacing pacing)
{
    (void)now;
    if (pacing == emulator::Pacing::ToTheMoment) {
        LetThePageRun();
    }
}

} // namespace web
