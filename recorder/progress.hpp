// A one-line progress bar on standard error while it is a terminal: pictures
// done of the total, pictures a second, time left. Silent otherwise.
#pragma once

#include <chrono>
#include <cstdint>

namespace recorder {

class Progress
{
  public:
    // Shown only when standard error is a terminal.
    Progress();
    ~Progress() { Clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    bool Shown() const { return shown_; }
    void SetTotal(uint64_t total) { total_ = total; }
    // One more picture done; redraws a few times a second.
    void Advance();
    // Takes the line away, leaving the terminal as it was.
    void Clear();

  private:
    void Draw(std::chrono::steady_clock::time_point now);

    bool shown_ = false;
    bool drawn_ = false;
    uint64_t total_ = 0;
    uint64_t done_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_draw_;
};

} // namespace recorder
