// Which machine the seam talks to. A program gets the emulated PC it was
// started on: real clock, and the screen that suits where it runs. Tests and
// tools install machines of their own.
#pragma once

#include "emulator/machine.hpp"

namespace emulator {

// The machine behind the seam; switched on at the first call.
Machine& CurrentMachine();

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
