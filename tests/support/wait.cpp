/*
 * Polls a condition against a deadline on the steady clock, which changes to the system time don't
 * move.
 */
#include "tests/support/wait.hpp"

#include <thread>

namespace testing_support {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               std::chrono::milliseconds interval)
{
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Checked after `done`, so even a zero limit gets one try.
        if (std::chrono::steady_clock::now() > give_up) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

} // namespace testing_support
