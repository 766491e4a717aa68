/*
 * Maps program names to the enum and back, and runs a program on an emulated machine with a
 * virtual clock, its pictures going to the caller's screen. The machine lives for one call, and
 * the program's own status is returned.
 */
#include "recorder/program_run.hpp"

#include "emulator/current_machine.hpp"
#include "plasma/plasma.hpp"
#include "recorder/capture.hpp"
#include "starfield/starfield.hpp"

#include <utility>

namespace recorder {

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

int RunOnVirtualClock(Program program, emulator::Screen& screen, pc::TimeOfDay time_of_day)
{
    emulator::MachineOptions options;
    options.clock = emulator::ClockKind::Virtual;
    // The tee is given only a pointer, so the caller's screen must outlive the run.
    options.screen = std::make_unique<TeeScreen>(std::vector{&screen});
    options.time_of_day = time_of_day;
    // Console text is discarded.
    options.console = [](std::string_view) {};
    emulator::Machine machine(std::move(options));
    // Declared after the machine, so it is destroyed before it.
    emulator::ScopedMachine installed(machine);
    return program == Program::Starfield ? starfield::Run() : plasma::Run();
}

} // namespace recorder
