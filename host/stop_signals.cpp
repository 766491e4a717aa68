#include "host/stop_signals.hpp"

#include <array>
#include <csignal>

namespace host {

namespace {

emulator::StopRequest* Request = nullptr;
volatile sig_atomic_t Arrived = 0;
std::array<struct sigaction, StoppingSignals.size()> Previous{};

extern "C" void AskToStop(int signal_number)
{
    Arrived = 1;
    Request->Request(ExitStatusForSignal + signal_number);
}

} // namespace

StopSignals::StopSignals(emulator::StopRequest& stop)
{
    Request = &stop;
    Arrived = 0;
    struct sigaction action
    {
    };
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    // Interrupted sleeps go on: the run ends at the next pacing point, within a frame.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < StoppingSignals.size(); ++i) {
        // A signal the program was started to ignore (nohup) stays ignored.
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
    Request = nullptr;
}

bool StopSignalArrived()
{
    return Arrived != 0;
}

} // namespace host
