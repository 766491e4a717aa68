/*
 * Holds the machine the seam talks to; each scope restores the one it replaced, so nested scopes
 * must end in reverse order.
 */
#include "emulator/current_machine.hpp"

#include <stdexcept>

namespace emulator {

Machine* installed::machine = nullptr;

void installed::NoMachine()
{
    throw std::logic_error("a seam call with no machine installed behind the seam");
}

ScopedMachine::ScopedMachine(Machine& machine) : previous_(installed::machine)
{
    installed::machine = &machine;
}

ScopedMachine::~ScopedMachine()
{
    installed::machine = previous_;
}

} // namespace emulator
