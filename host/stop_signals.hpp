// Ctrl-C, SIGTERM and SIGHUP end a run as any other early end does: the
// handler only asks the machine to stop, with 128 + the signal as the exit
// status, and the run unwinds to the program's entry, which gives the
// terminal back on its way out.
#pragma once

#include "emulator/stop_request.hpp"

#include <array>
#include <csignal>

namespace host {

class StopSignals
{
  public:
    explicit StopSignals(emulator::StopRequest& stop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// Whether one of those signals has arrived: a wait that could last (output
// paused with Ctrl-S) gives up then. Async-signal-safe.
bool StopSignalArrived();

// The signals that end a run this way (record's too), and the exit status
// they leave: ExitStatusForSignal + the signal.
constexpr std::array<int, 3> StoppingSignals{SIGINT, SIGTERM, SIGHUP};
constexpr int ExitStatusForSignal = 128;

} // namespace host
