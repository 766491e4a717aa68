#include "web/page_pacer.hpp"

#include <emscripten.h>

namespace web {

namespace {

constexpr double PicosecondsPerMillisecond = 1e9;

// A browser on a busy host may not run the page for hundreds of
// milliseconds; up to a second of that is made up, so the run keeps its
// length.
constexpr emulator::Picoseconds MaximumPageLag = emulator::Milliseconds(1000);

} // namespace

PagePacer::PagePacer() : RealTimePacer(MaximumPageLag), start_(emscripten_get_now()) {}

double PagePacer::BrowserTime(emulator::Picoseconds moment) const
{
    return start_ + static_cast<double>(moment) / PicosecondsPerMillisecond;
}

emulator::Picoseconds PagePacer::RealNow() const
{
    return static_cast<emulator::Picoseconds>((emscripten_get_now() - start_) *
                                              PicosecondsPerMillisecond);
}

} // namespace web
