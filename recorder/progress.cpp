/*
 * Draws the progress line from two measures: emulated time sets how full the bar is, while
 * pictures done per second of real time give the rate and the time left. The constructor fixes the
 * range, Advance counts and limits redraws, and Clear wipes the line.
 */
#include "recorder/progress.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace recorder {

namespace {

constexpr auto RedrawInterval = std::chrono::milliseconds(100);
constexpr unsigned BarWidth = 30;

} // namespace

Progress::Progress(runs::Program program, pc::TimeOfDay time_of_day, const runs::Span& span)
    : shown_(isatty(STDERR_FILENO) == 1), from_(span.from), to_(span.from),
      picture_period_(runs::PicturePeriodOf(program))
{
    if (shown_) {
        const emulator::Picoseconds end = runs::MeasureRunLength(program, time_of_day);
        // Never below from_, even when the span starts after the run's end: std::clamp in Draw
        // needs its bounds in order.
        to_ = std::max(from_, std::min(span.to.value_or(end), end));
    }
    // Started after the run is measured, so that the measuring does not lower the rate.
    start_ = std::chrono::steady_clock::now();
    last_draw_ = start_;
}

void Progress::Advance(emulator::Picoseconds time)
{
    ++done_;
    if (!shown_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - last_draw_ >= RedrawInterval) {
        Draw(now, time);
    }
}

void Progress::Draw(std::chrono::steady_clock::time_point now, emulator::Picoseconds time)
{
    last_draw_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done_) / seconds : 0;
    const emulator::Picoseconds at = std::clamp(time, from_, to_);
    // An empty range counts as complete, which also avoids dividing by zero.
    const double part =
        to_ > from_ ? static_cast<double>(at - from_) / static_cast<double>(to_ - from_) : 1;
    // The pictures still to come, one a retrace.
    const uint64_t total = done_ + static_cast<uint64_t>((to_ - at) / picture_period_);
    // At 4 s of a 10 s range part is 0.4, giving 12 marks and 18 dots; the clamp keeps part within
    // 0 and 1, so the subtraction cannot wrap.
    const auto filled = static_cast<unsigned>(part * BarWidth);
    const std::string bar = std::string(filled, '#') + std::string(BarWidth - filled, '.');
    const double left = rate > 0 ? static_cast<double>(total - done_) / rate : 0;
    std::fprintf(stderr, "\r[%s] %llu/%llu pictures  %.0f/s  %.0f s left \x1b[K", bar.c_str(),
                 static_cast<unsigned long long>(done_), static_cast<unsigned long long>(total),
                 rate, left);
    std::fflush(stderr);
    drawn_ = true;
}

void Progress::Clear()
{
    // Nothing is sent unless a line stands there, so the destructor's call after an earlier Clear
    // is silent.
    if (drawn_) {
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

} // namespace recorder
