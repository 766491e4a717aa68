#include "runs/program_run.hpp"

#include "runs/virtual_pc.hpp"

#include <memory>
#include <utility>

namespace runs {

Finished RunOnVirtualClock(runs::Program program, emulator::Screen& screen,
                           pc::TimeOfDay time_of_day, const emulator::StopRequest* stop,
                           const SwitchedOn& switched_on)
{
    VirtualPc::Setup setup;
    setup.time_of_day = time_of_day;
    setup.stop = stop;
    setup.screen = &screen;
    // On the heap: the adapter's memory is too big for a caller's stack.
    const auto pc = std::make_unique<VirtualPc>(setup);
    if (switched_on) {
        switched_on(pc->machine);
    }
    Finished finished;
    finished.exit_code = runs::EntryOf(program)();
    finished.ended_at = pc->machine.Now();
    finished.final_screen = pc->ShownPicture();
    finished.frame_period = pc->machine.VideoBeam().Timing().Frame();
    finished.console = pc->Console();
    return finished;
}

SwitchedOn Watching(emulator::AdapterWatch& watch)
{
    return [&watch](emulator::Machine& machine) {
        watch.Connect(machine.Adapter(), machine.VideoBeam().Timing());
        machine.SystemBus().Attach(watch);
    };
}

} // namespace runs
