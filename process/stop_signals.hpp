// Ctrl-C, SIGTERM and SIGHUP end a run as any other early end does: the
// handler only asks the run to stop, with 128 + the signal as the exit
// status, and the run unwinds to the program's entry, which gives the
// terminal back and removes what it wrote on its way out. Once one has
// arrived, no pending output is put in place (pending_output.hpp).
#pragma once

#include "process/signal_lists.hpp"

namespace process {

class StopSignals
{
  public:
    // Called from the handler with the exit status the signal leaves: it
    // may make only async-signal-safe calls.
    using Ask = void (*)(int status);

    // Installs the handler for StoppingSignals, leaving alone any the
    // process was started to ignore (nohup).
    explicit StopSignals(Ask ask);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The exit status the first stopping signal since StopSignals was made
// leaves, or 0 while none has arrived: a wait that could last (output
// paused with Ctrl-S) gives up then. Async-signal-safe.
int StopSignalStatus();
inline bool StopSignalArrived()
{
    return StopSignalStatus() != 0;
}

} // namespace process
