// A look inside the adapter for each picture it hands on: which plane bytes
// and DAC entries were written since the last picture, and every store of
// the frame with its emulated time. A screen that wants this offers a watch
// (Screen::Watch); the bus reports to it only while it is on, so a run that
// shows nothing of the inside pays one test a store.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/vga.hpp"
#include "emulator/vga_timing.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace emulator {

// One CPU store: its first byte's offset in the seam's window, how many
// bytes, when it began, and where its first byte went in the planes (as the
// registers stood then), when the adapter's memory window held it.
struct StoreEvent
{
    Picoseconds time;
    uint16_t offset;
    uint8_t bytes;
    bool reached_planes;
    uint16_t plane_address;
};

// What a screen is shown of the inside with one picture: the adapter as it
// stands (its public, decoded registers, its planes and DAC), the beam's
// timing, and what was written since the picture before.
struct AdapterView
{
    const Frame& picture;
    const Vga& vga;
    BeamTiming timing;
    const std::vector<StoreEvent>& stores;
    // Per plane address, one bit a plane written since the last picture.
    const std::vector<uint8_t>& written_planes;
    const std::array<bool, 256>& written_entries;
};

class AdapterWatch
{
  public:
    AdapterWatch();

    // Switches the reports on and off; off, nothing is collected and the
    // marks start afresh when it is switched on again.
    void SetOn(bool on);
    bool On() const { return on_; }

    // The machine connects its adapter and beam when it is switched on.
    void Connect(const Vga& vga, const BeamTiming& timing);

    // From the bus, before the store or port write takes effect.
    void Stored(Picoseconds time, uint16_t offset, uint8_t bytes);
    void PortWrite(uint16_t port);

    // After every picture has been handed on: the next one's marks begin.
    void PictureHandedOn();

    // The view for `picture`; valid while the picture is.
    AdapterView View(const Frame& picture) const;

  private:
    void Clear();

    bool on_ = false;
    const Vga* vga_ = nullptr;
    const BeamTiming* timing_ = nullptr;
    std::vector<StoreEvent> stores_;
    std::vector<uint8_t> written_planes_;
    std::array<bool, 256> written_entries_{};
};

} // namespace emulator
