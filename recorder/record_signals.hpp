// Signals during a recording. Ctrl-C, SIGTERM and SIGHUP end it as the demos
// end (process/stop_signals.hpp): the run is asked to stop and unwinds,
// removing what it wrote, and record exits with 128 + the signal; an
// encoder still finishing its file is ended too. Every other fatal signal
// undoes what is registered (process/fatal_signals.hpp): the pending
// outputs, and the encoder, which is ended and waited for first.
#pragma once

#include "emulator/stop_request.hpp"
#include "process/stop_signals.hpp"

#include <sys/types.h>

namespace recorder {

class RecordSignals
{
  public:
    // Installs the handlers, leaving alone any signal that record was
    // started to ignore (nohup, a shell's trap '').
    explicit RecordSignals(emulator::StopRequest& stop);
    RecordSignals(const RecordSignals&) = delete;
    RecordSignals& operator=(const RecordSignals&) = delete;

  private:
    process::StopSignals signals_;
};

// The encoder process a signal ends; 0 when there is none.
void HoldEncoder(pid_t pid);

} // namespace recorder
