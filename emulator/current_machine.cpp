#include "emulator/current_machine.hpp"

#include "emulator/screen_choice.hpp"

#include <csignal>

namespace emulator {

namespace {

Machine* Installed = nullptr;

Machine& ProgramMachine()
{
    static Machine machine = [] {
        // A closed pipe on standard output must not end the run.
        std::signal(SIGPIPE, SIG_IGN);
        MachineOptions options;
        options.clock = ClockKind::Real;
        options.screen = ChooseScreen();
        return Machine(std::move(options));
    }();
    return machine;
}

} // namespace

Machine& CurrentMachine()
{
    if (Installed == nullptr) {
        Installed = &ProgramMachine();
    }
    return *Installed;
}

ScopedMachine::ScopedMachine(Machine& machine) : previous_(Installed)
{
    Installed = &machine;
}

ScopedMachine::~ScopedMachine()
{
    Installed = previous_;
}

} // namespace emulator
