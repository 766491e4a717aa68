// A run asked from outside to end early: by a signal, a closed window, a
// display server gone. Whoever asks gives the exit status the run ends with;
// the session that owns the run looks at the request at each event, and
// there ends the run by not resuming the program. Asking is safe from a
// signal handler and from any thread; the first status given stands.
#pragma once

#include <atomic>

namespace emulator {

class StopRequest
{
  public:
    void Request(int status) noexcept
    {
        int none = NotRequested;
        status_.compare_exchange_strong(none, status, std::memory_order_relaxed);
    }
    bool Requested() const noexcept
    {
        return status_.load(std::memory_order_relaxed) != NotRequested;
    }
    int Status() const noexcept { return status_.load(std::memory_order_relaxed); }

  private:
    static constexpr int NotRequested = -1;
    static_assert(std::atomic<int>::is_always_lock_free, "asked from signal handlers");
    std::atomic<int> status_{NotRequested};
};

} // namespace emulator
