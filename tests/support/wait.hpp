// Waiting for something outside the test to happen: a file written, a
// window shown, a process ended. Polled, with an upper bound far beyond what
// an idle machine needs, never a fixed sleep.
#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Polls `done` every `interval` until it holds or `limit` has passed;
// whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               std::chrono::milliseconds interval = std::chrono::milliseconds(20));

} // namespace testing_support
