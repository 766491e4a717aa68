// Ctrl-C, SIGTERM and SIGHUP end a program's run as any other early end
// does (process/stop_signals.hpp): the handler asks the machine to stop,
// with 128 + the signal as the exit status, and the run unwinds to the
// program's entry, which gives the terminal back on its way out.
#pragma once

#include "emulator/stop_request.hpp"
#include "process/stop_signals.hpp"

namespace host {

class StopSignals
{
  public:
    explicit StopSignals(emulator::StopRequest& stop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    process::StopSignals signals_;
};

// Whether one of those signals has arrived: a wait that could last (output
// paused with Ctrl-S) gives up then. Async-signal-safe.
inline bool StopSignalArrived()
{
    return process::StopSignalArrived();
}

} // namespace host
