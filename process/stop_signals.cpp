#include "process/stop_signals.hpp"

#include <array>
#include <atomic>

namespace process {

namespace {

StopSignals::Ask Asked = nullptr;
std::atomic<int> ArrivedStatus{0};
std::array<struct sigaction, StoppingSignals.size()> Previous{};

static_assert(std::atomic<int>::is_always_lock_free, "set in the signal handler");

extern "C" void AskToStop(int signal_number)
{
    const int status = ExitStatusForSignal + signal_number;
    // Asked first: whoever sees the signal arrived finds the stop asked.
    Asked(status);
    int none = 0;
    ArrivedStatus.compare_exchange_strong(none, status);
}

} // namespace

StopSignals::StopSignals(Ask ask)
{
    Asked = ask;
    ArrivedStatus = 0;
    struct sigaction action
    {
    };
    action.sa_handler = AskToStop;
    sigfillset(&action.sa_mask);
    // Interrupted sleeps and writes go on: the run ends at its next pause.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < StoppingSignals.size(); ++i) {
        if (sigaction(StoppingSignals[i], nullptr, &Previous[i]) == 0 &&
            Previous[i].sa_handler != SIG_IGN) {
            sigaction(StoppingSignals[i], &action, nullptr);
        }
    }
}

StopSignals::~StopSignals()
{
    for (size_t i = 0; i < StoppingSignals.size(); ++i) {
        sigaction(StoppingSignals[i], &Previous[i], nullptr);
    }
}

int StopSignalStatus()
{
    return ArrivedStatus.load();
}

} // namespace process
