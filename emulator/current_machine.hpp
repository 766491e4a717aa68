// Which machine the seam talks to: the one that the program's entry, a tool
// or a test installed. A seam call with none installed is a fault of the
// caller, and ends in std::logic_error, never in a machine made up behind its
// back.
#pragma once

#include "emulator/machine.hpp"

namespace emulator {

namespace installed {
// Set only by ScopedMachine.
extern Machine* machine;
[[noreturn]] void NoMachine();
} // namespace installed

// Every seam call asks, so it is inlined there.
inline Machine& CurrentMachine()
{
    if (installed::machine == nullptr) [[unlikely]] {
        installed::NoMachine();
    }
    return *installed::machine;
}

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
