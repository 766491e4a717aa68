// A one-line progress bar on standard error while it is a terminal: how far
// the run has come in emulated time, pictures done of about how many,
// pictures a second, time left. Silent otherwise.
#pragma once

#include "emulator/time.hpp"
#include "runs/program_run.hpp"

#include <chrono>
#include <cstdint>

namespace recorder {

class Progress
{
  public:
    // Shown only when standard error is a terminal; the pictures wanted lie
    // from `from` to `to` in emulated time.
    Progress(emulator::Picoseconds from, emulator::Picoseconds to);
    ~Progress() { Clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // One more picture done, of emulated `time`; redraws a few times a
    // second.
    void Advance(emulator::Picoseconds time);
    // Takes the line away, leaving the terminal as it was.
    void Clear();

  private:
    void Draw(std::chrono::steady_clock::time_point now, emulator::Picoseconds time);

    bool shown_ = false;
    bool drawn_ = false;
    emulator::Picoseconds from_;
    emulator::Picoseconds to_;
    uint64_t done_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_draw_;
};

// The emulated time of the last picture of a whole run, measured once (the
// recorder tests hold it to the run): how far the bar goes without a run
// to count first. The starfield's varies by some microseconds with its
// stars.
emulator::Picoseconds WholeRunLength(runs::Program program);

} // namespace recorder
