#include "emulator/current_machine.hpp"

#include "emulator/screen_choice.hpp"
#include "emulator/standard_descriptors.hpp"

#include <csignal>

namespace emulator {

namespace {

Machine* Installed = nullptr;

Machine& ProgramMachine()
{
    // Never destroyed: nothing at exit may wait on a terminal or a display
    // server. Every run ends in a text mode, which gives the screen back.
    static Machine* const machine = [] {
        KeepStandardDescriptorsOpen();
        // A closed pipe on standard output must not end the run.
        std::signal(SIGPIPE, SIG_IGN);
        MachineOptions options;
        options.clock = ClockKind::Real;
        options.screen = ProgramScreen();
        return new Machine(std::move(options));
    }();
    return *machine;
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
