// An emulated PC on the virtual clock, installed behind the seam for its
// life: no sleeping, its clock fixed, its console text kept. Whole runs and
// the tests of single routines both use it.
#pragma once

#include "emulator/current_machine.hpp"

#include <memory>
#include <string>
#include <utility>

namespace runs {

class VirtualPc
{
  public:
    struct Setup
    {
        uint8_t initial_mode = 0x03;
        pc::TimeOfDay time_of_day{};
        std::unique_ptr<emulator::Screen> screen;    // pictures kept, shown nowhere
        const emulator::StopRequest* stop = nullptr; // kept by the caller
    };

    VirtualPc() : VirtualPc(Setup()) {}
    explicit VirtualPc(Setup setup) : machine(Options(std::move(setup))), installed(machine) {}

    static Setup StartingIn(uint8_t mode)
    {
        Setup setup;
        setup.initial_mode = mode;
        return setup;
    }

    // Lets the beam finish the frame under way and one more, so that the
    // last picture handed to the screen shows video memory as it is now.
    const emulator::Frame& ShownPicture()
    {
        machine.RunUntil(machine.Now() + 2 * machine.VideoBeam().Timing().Frame());
        return machine.VideoBeam().LastPicture();
    }

    // The byte at window offset `offset` as chain 4 stores it.
    uint8_t Chain4Byte(uint16_t offset)
    {
        return machine.Adapter().memory[offset & 3u][offset & ~3u];
    }

    const std::string& Console() const { return host_->Console(); }

  private:
    emulator::MachineOptions Options(Setup setup)
    {
        auto host = std::make_unique<emulator::FixedHost>(setup.time_of_day);
        host_ = host.get();
        emulator::MachineOptions options;
        options.host = std::move(host);
        options.screen = std::move(setup.screen);
        options.initial_mode = setup.initial_mode;
        options.stop = setup.stop;
        return options;
    }

    emulator::FixedHost* host_ = nullptr;

  public:
    emulator::Machine machine;
    emulator::ScopedMachine installed;
};

} // namespace runs
