// A one-line progress bar on standard error while it is a terminal: how far
// the run has come in emulated time, pictures done of about how many,
// pictures a second, time left. Silent otherwise.
#pragma once

#include "emulator/time.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"

#include <chrono>
#include <cstdint>

namespace recorder {

class Progress
{
  public:
    // Shown only when standard error is a terminal, and only then is the
    // program's whole run measured (runs::MeasureRunLength, at the
    // recording's `time_of_day`): the bar goes from the start of `span` to
    // its end or the run's, whichever comes first.
    Progress(runs::Program program, pc::TimeOfDay time_of_day, const runs::Span& span);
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
    emulator::Picoseconds picture_period_;
    uint64_t done_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_draw_;
};

} // namespace recorder
