#include "emulator/current_machine.hpp"

#include <stdexcept>

namespace emulator {

namespace {
Machine* Installed = nullptr;
} // namespace

Machine& CurrentMachine()
{
    if (Installed == nullptr) {
        throw std::logic_error("a seam call with no machine installed behind the seam");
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
