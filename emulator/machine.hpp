// The emulated PC behind the seam: the VGA adapter, the video BIOS, the beam
// that scans the adapter out, and the bus that every seam call goes through,
// with what it takes from outside, each kept by the caller: a pacer (virtual
// clock when none is given: no sleeping, the same result every run), a
// screen (pictures made but shown nowhere when none) and a host (no
// console, midnight when none). Whoever runs the program decides when it
// stops: the machine only hands control back at its events.
#pragma once

#include "emulator/beam.hpp"
#include "emulator/bios_video.hpp"
#include "emulator/bus.hpp"
#include "emulator/host.hpp"
#include "emulator/pacer.hpp"
#include "emulator/screen.hpp"
#include "emulator/vga.hpp"

namespace emulator {

// What the machine takes from outside; each part outlives the machine.
struct MachineParts
{
    Pacer* pacer = nullptr;
    Screen* screen = nullptr;
    Host* host = nullptr;
    uint8_t initial_mode = 0x03;
};

class Machine
{
  public:
    explicit Machine(MachineParts parts = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Where every seam call goes.
    Bus& SystemBus() { return bus_; }

    // For tests and tools.
    Vga& Adapter() { return vga_; }
    const BiosVideo& Bios() const { return bios_; }
    const Beam& VideoBeam() const { return beam_; }
    Picoseconds Now() const { return bus_.Now(); }
    void RunUntil(Picoseconds time) { bus_.RunUntil(time); }

    // Lets the beam finish the frame under way and one more, so that the
    // last picture handed to the screen shows video memory as it is now:
    // how every run lets the adapter show what a program left behind.
    const Frame& ShowWhatIsLeft();

  private:
    // The parts not given: their calls do nothing.
    Pacer virtual_clock_;
    Screen no_screen_;
    Host no_host_;
    Vga vga_;
    BiosVideo bios_{vga_};
    Beam beam_;
    Bus bus_;
};

} // namespace emulator
