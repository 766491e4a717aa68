#include "host/stop_signals.hpp"

namespace host {

namespace {

emulator::StopRequest* Request = nullptr;

extern "C" void AskMachineToStop(int status)
{
    Request->Request(status);
}

// The handler's way to `stop`, set before the handler is installed.
process::StopSignals::Ask AskToStop(emulator::StopRequest& stop)
{
    Request = &stop;
    return AskMachineToStop;
}

} // namespace

StopSignals::StopSignals(emulator::StopRequest& stop) : signals_(AskToStop(stop)) {}

StopSignals::~StopSignals() = default;

} // namespace host
