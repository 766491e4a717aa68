#include "runs/program_run.hpp"

#include "emulator/current_machine.hpp"
#include "plasma/plasma.hpp"
#include "runs/capture.hpp"
#include "starfield/starfield.hpp"

#include <utility>

namespace runs {

std::optional<Program> ProgramNamed(std::string_view name)
{
    if (name == "starfield") {
        return Program::Starfield;
    }
    if (name == "plasma") {
        return Program::Plasma;
    }
    return std::nullopt;
}

std::string_view NameOf(Program program)
{
    return program == Program::Starfield ? "starfield" : "plasma";
}

int RunOnVirtualClock(Program program, emulator::Screen& screen, pc::TimeOfDay time_of_day,
                      const emulator::StopRequest* stop)
{
    emulator::MachineOptions options;
    options.screen = std::make_unique<TeeScreen>(std::vector{&screen});
    options.host = std::make_unique<emulator::FixedHost>(time_of_day);
    options.stop = stop;
    emulator::Machine machine(std::move(options));
    emulator::ScopedMachine installed(machine);
    return program == Program::Starfield ? starfield::Run() : plasma::Run();
}

} // namespace runs
