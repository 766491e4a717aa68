// One picture as the console keeps it to show again: the picture, and where
// the adapter's inside was watched, the adapter as it stood when the picture
// was handed on, the beam's timing and what was written in its frame:
// enough for its X-ray, its probe and the export of its state, long after
// the machine went on.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace console {

struct KeptPicture
{
    emulator::Frame picture;
    bool inside = false; // whether what follows was kept with it
    emulator::Vga vga;
    emulator::BeamTiming timing{};
    std::vector<emulator::StoreEvent> stores;
    std::vector<emulator::PortEvent> ports;
    std::vector<uint8_t> written_planes;
    std::array<bool, 256> written_entries{};
    // The registers as the frame began, where the view had them.
    std::optional<emulator::RegisterSnapshot> registers_before;
    std::optional<emulator::HeldMoment> held; // where the run was held, if it was

    // Copies the picture alone, or the picture with what `view` shows,
    // reusing this one's buffers.
    void Take(const emulator::Frame& frame);
    void Take(const emulator::AdapterView& view);

    // The view as it was; only where `inside`.
    emulator::AdapterView View() const;

    // The bytes its buffers hold.
    size_t MemoryBytes() const;
};

} // namespace console
