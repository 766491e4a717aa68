// The adapter's state at one picture, as `record NAME.adapter` exports it:
// the picture, the adapter as it stood when the picture was handed on, the
// beam's timing and the CPU stores of the picture's frame. Kept whole at
// each picture (the run's last is not known until it ends) and turned into
// the export's files once, at the end.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <string>
#include <vector>

namespace recorder {

struct AdapterState
{
    emulator::Frame picture;
    emulator::Vga vga;
    emulator::BeamTiming timing;
    std::vector<emulator::StoreEvent> stores;

    // Copies what `view` shows, reusing this state's buffers.
    void Take(const emulator::AdapterView& view);
};

// The four planes, plane 0 first: 4 x 65,536 bytes.
std::vector<uint8_t> PlanesBytes(const emulator::Vga& vga);
// The 256 DAC entries' six-bit red, green and blue: 768 bytes.
std::vector<uint8_t> DacBytes(const emulator::Vga& vga);
// One line a register, "3C4[02] = 0F": the sequencer, graphics controller,
// CRT controller (at the addresses selected) and attribute controller
// registers, then the miscellaneous output (3C2) and the pel mask (3C6).
std::string RegistersText(const emulator::Vga& vga);
// The header and one line a store, with the scan line and whether the
// picture shows it as the X-ray's strip places it.
std::string StoresCsv(const AdapterState& state);

} // namespace recorder
