// An emulated PC on the virtual clock, installed behind the seam for the life
// of a test.
#pragma once

#include "emulator/current_machine.hpp"

#include <utility>

namespace testing_support {

struct VirtualPc
{
    explicit VirtualPc(emulator::MachineOptions options = {}) : machine(std::move(options)) {}

    static emulator::MachineOptions StartingIn(uint8_t mode)
    {
        emulator::MachineOptions options;
        options.initial_mode = mode;
        return options;
    }

    emulator::Machine machine;
    emulator::ScopedMachine installed{machine};
};

} // namespace testing_support
