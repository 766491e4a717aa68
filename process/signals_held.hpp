// Signals held back from the calling thread for a stretch of code: any that
// arrive meanwhile are delivered once it ends. Async-signal-safe, so that a
// handler may hold signals too.
#pragma once

#include <csignal>
#include <initializer_list>
#include <pthread.h>
#include <span>

namespace process {

class SignalsHeld
{
  public:
    explicit SignalsHeld(std::span<const int> signal_numbers)
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal_number : signal_numbers) {
            sigaddset(&held, signal_number);
        }
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    explicit SignalsHeld(std::initializer_list<int> signal_numbers)
        : SignalsHeld(std::span<const int>(signal_numbers.begin(), signal_numbers.size()))
    {
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

} // namespace process
