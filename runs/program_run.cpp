#include "runs/program_run.hpp"

#include "plasma/plasma.hpp"
#include "runs/virtual_pc.hpp"
#include "starfield/starfield.hpp"

#include <memory>
#include <utility>

namespace runs {

namespace {

struct Named
{
    Program program;
    std::string_view name;
    Entry entry;
};

constexpr std::array<Named, Programs.size()> Table{{
    {Program::Starfield, "starfield", &starfield::Run},
    {Program::Plasma, "plasma", &plasma::Run},
}};

const Named& Find(Program program)
{
    return Table[static_cast<size_t>(program)];
}

} // namespace

std::optional<Program> ProgramNamed(std::string_view name)
{
    for (const Named& named : Table) {
        if (named.name == name) {
            return named.program;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(Program program)
{
    return Find(program).name;
}

Entry EntryOf(Program program)
{
    return Find(program).entry;
}

Finished RunOnVirtualClock(Program program, emulator::Screen& screen, pc::TimeOfDay time_of_day,
                           const emulator::StopRequest* stop, const SwitchedOn& switched_on)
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
    finished.exit_code = EntryOf(program)();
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
