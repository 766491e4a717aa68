// Which machine the seam talks to: one that a test or tool installed, else
// the program's own, made at the first seam call.
#pragma once

#include "emulator/machine.hpp"

namespace emulator {

Machine& CurrentMachine();

// The machine a program runs on when nothing else is installed. Each
// platform links its own: on the host, program_machine.cpp.
Machine& ProgramMachine();

// Puts `machine` behind the seam for the life of this object.
class ScopedMachine
{
  public:
    explicit ScopedMachine(Machine& machine);
    ~ScopedMachine();
    ScopedMachine(const ScopedMachine&) = delete;
    ScopedMachine& operator=(const ScopedMachine&) = delete;

  private:
    Machine* previous_;
};

} // namespace emulator
