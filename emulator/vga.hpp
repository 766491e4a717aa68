// The VGA adapter: its register blocks, its video memory, the CPU's view of
// both through I/O ports and the memory window, and the picture it scans out.
// Everything it shows is derived from the registers, never from a mode number.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/vga_attribute.hpp"
#include "emulator/vga_crtc.hpp"
#include "emulator/vga_dac.hpp"
#include "emulator/vga_graphics.hpp"
#include "emulator/vga_memory.hpp"
#include "emulator/vga_sequencer.hpp"
#include "emulator/vga_timing.hpp"

#include <cstdint>

namespace emulator {

namespace misc_output {
using ColourAddresses = BitField<0>;
using ClockSelect = BitField<2, 2>;
} // namespace misc_output

class Vga
{
  public:
    // Port accesses other than Input Status 1, whose value depends on the
    // beam and so is read through the machine. Ports nothing answers read FFh.
    uint8_t In(uint16_t port);
    void Out(uint16_t port, uint8_t value);
    bool IsInputStatusPort(uint16_t port) const;
    void OnInputStatusRead() { attribute.ResetFlipFlop(); }

    // A CPU store at a physical address; only the graphics controller's
    // memory map decides whether the adapter answers.
    void Store(uint32_t address, uint8_t value);

    BeamTiming Timing() const;
    bool IsText() const { return graphics.IsText(); }

    // The general registers' ports. Input Status 1, like the CRT controller,
    // answers 20h lower while the monochrome addresses are selected.
    static constexpr uint16_t MiscOutputWritePort = 0x3C2;
    static constexpr uint16_t MiscOutputReadPort = 0x3CC;
    static constexpr uint16_t InputStatusPort = 0x3DA;
    static constexpr uint16_t MonochromeOffset = 0x20;

    VgaSequencer sequencer;
    VgaGraphics graphics;
    VgaCrtc crtc;
    VgaAttribute attribute;
    VgaDac dac;
    VgaMemory memory;

  private:
    // The colour addresses as they are, or the monochrome ones 20h lower.
    uint16_t AtSelectedAddresses(uint16_t colour_port) const;

    uint8_t misc_output_ = 0;
};

} // namespace emulator
