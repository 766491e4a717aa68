// An emulated PC on the virtual clock, installed behind the seam for its
// life: no sleeping, its clock fixed, its console text kept. The tests of
// single routines call them on it; whole programs run in a session
// (program_run.hpp).
#pragma once

#include "emulator/current_machine.hpp"
#include "emulator/machine.hpp"

#include <string>

namespace runs {

class VirtualPc
{
  public:
    struct Setup
    {
        uint8_t initial_mode = 0x03;
        pc::TimeOfDay time_of_day{};
        emulator::Screen* screen =
            nullptr; // none: pictures made, shown nowhere; kept by the caller
    };

    VirtualPc() : VirtualPc(Setup()) {}
    explicit VirtualPc(const Setup& setup)
        : host_(setup.time_of_day), machine({nullptr, setup.screen, &host_, setup.initial_mode}),
          installed(machine)
    {
    }

    static Setup StartingIn(uint8_t mode)
    {
        Setup setup;
        setup.initial_mode = mode;
        return setup;
    }

    // Lets the beam finish the frame under way and one more, so that the
    // last picture handed to the screen shows video memory as it is now.
    const emulator::Frame& ShownPicture() { return machine.ShowWhatIsLeft(); }

    // The byte at window offset `offset` as chain 4 stores it.
    uint8_t Chain4Byte(uint16_t offset)
    {
        return machine.Adapter().memory[offset & 3u][offset & ~3u];
    }

    const std::string& Console() const { return host_.Console(); }

  private:
    emulator::FixedHost host_;

  public:
    emulator::Machine machine;
    emulator::ScopedMachine installed;
};

} // namespace runs
