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

Progress::Progress()
    : shown_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()),
      last_draw_(start_)
{
}

void Progress::Advance()
{
    ++done_;
    if (!shown_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - last_draw_ >= RedrawInterval) {
        Draw(now);
    }
}

void Progress::Draw(std::chrono::steady_clock::time_point now)
{
    last_draw_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done_) / seconds : 0;
    const uint64_t total = std::max(total_, done_);
    const auto filled = total > 0 ? static_cast<unsigned>(done_ * BarWidth / total) : 0u;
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
    if (drawn_) {
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

} // namespace recorder
