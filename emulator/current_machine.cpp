#include "emulator/current_machine.hpp"

namespace emulator {

namespace {
Machine* Installed = nullptr;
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
