#include "emulator/machine.hpp"

#include <utility>

namespace emulator {

namespace {
// A part not given is the base class, whose calls do nothing.
template <typename Part> std::unique_ptr<Part> OrDefault(std::unique_ptr<Part> part)
{
    return part ? std::move(part) : std::make_unique<Part>();
}
} // namespace

Machine::Machine(MachineOptions options)
    : pacer_(OrDefault(std::move(options.pacer))), screen_(OrDefault(std::move(options.screen))),
      host_(OrDefault(std::move(options.host))), beam_(vga_, *screen_),
      bus_({vga_, bios_, beam_, *pacer_, *screen_, *host_, options.stop})
{
    if (AdapterWatch* watch = screen_->Watch()) {
        watch->Connect(vga_, beam_.Timing());
        bus_.AttachWatch(watch);
    }
    bios_.SetMode(options.initial_mode);
    beam_.Restart(0);
}

} // namespace emulator
