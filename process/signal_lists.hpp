// Which signals end a process, in one place: the three that ask a run to
// stop and unwind, and every other whose default action ends the process
// (many of them with a core dump), which a handler can only undo what the
// process did and then let end it.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>

namespace process {

// Ctrl-C, SIGTERM and SIGHUP: the run is asked to stop and unwinds, and the
// process exits with ExitStatusForSignal + the signal (130, 143, 129).
inline constexpr std::array<int, 3> StoppingSignals{SIGINT, SIGTERM, SIGHUP};
inline constexpr int ExitStatusForSignal = 128;

// Fatal signals the process brings on itself: a fault, an abort, a limit
// it reached. They go to the thread that caused them.
inline constexpr std::array<int, 9> OwnDoingSignals{SIGILL,  SIGTRAP, SIGABRT, SIGBUS, SIGFPE,
                                                    SIGSEGV, SIGSYS,  SIGXCPU, SIGXFSZ};
// Fatal signals sent from outside (Ctrl-\ sends SIGQUIT): any thread that
// does not hold them back may take them.
inline constexpr std::array<int, 8> SentSignals{SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
                                                SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};

template <size_t First, size_t Second>
constexpr std::array<int, First + Second> Joined(const std::array<int, First>& first,
                                                 const std::array<int, Second>& second)
{
    std::array<int, First + Second> joined{};
    for (size_t i = 0; i < First; ++i) {
        joined[i] = first[i];
    }
    for (size_t i = 0; i < Second; ++i) {
        joined[First + i] = second[i];
    }
    return joined;
}

// Every signal that ends the process at once: fatal_signals.hpp undoes what
// was registered, then lets it take its course.
inline constexpr auto FatalSignals = Joined(OwnDoingSignals, SentSignals);

// The signals that come from outside: a worker thread holds them back, so
// that they reach the thread that runs the program.
inline constexpr auto SignalsFromOutside = Joined(StoppingSignals, SentSignals);

} // namespace process
