#include "web/page_pacer.hpp"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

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

void Yield(double milliseconds)
{
    emscripten_sleep(static_cast<unsigned>(std::ceil(std::max(milliseconds, 0.0))));
    LastYield = emscripten_get_now();
}

void LetThePageRun()
{
    if (emscripten_get_now() - LastYield >= YieldInterval) {
        Yield(0);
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

// A browser timer ends the wait; the page runs meanwhile.
void PagePacer::WaitForRealTime(emulator::Picoseconds moment)
{
    Yield(static_cast<double>(moment - RealNow()) / PicosecondsPerMillisecond);
}

void PageVirtualPacer::Hold(emulator::Picoseconds now, emulator::Pacing pacing)
{
    (void)now;
    if (pacing == emulator::Pacing::ToTheMoment) {
        LetThePageRun();
    }
}

} // namespace web
