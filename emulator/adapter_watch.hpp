// A look inside the adapter for each picture it hands on: which plane bytes
// and DAC entries were written since the last picture, and every store of
// the frame with its emulated time. The watch observes the bus only while it
// is attached to it: a run that shows nothing of the inside pays nothing.
#pragma once

#include "emulator/bus_observer.hpp"
#include "emulator/frame.hpp"
#include "emulator/scanout_record.hpp"
#include "emulator/vga.hpp"
#include "emulator/vga_timing.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emulator {

// One CPU store: its first byte's offset in the seam's window, how many
// bytes and their value (low byte first), when it began, the sequencer's map
// mask and address mapping then, and where its first byte went in the planes
// (as the registers stood then), when the adapter's memory window held it.
struct StoreEvent
{
    Picoseconds time;
    uint16_t offset;
    uint8_t bytes;
    bool reached_planes;
    uint16_t plane_address;
    uint32_t value;
    uint8_t map_mask;
    CpuMapping mapping;
};

// Where byte `byte` of a store that reached the planes went, under the
// mapping and map mask it was made under.
inline Vga::PlaneTarget ByteTarget(const StoreEvent& store, unsigned byte)
{
    return Vga::TargetOf(static_cast<uint16_t>(store.offset + byte), store.map_mask, store.mapping);
}

// The row of a picture that shows a store: the first of its bytes some row
// fetched, by the first row that fetched it after the store, else the last
// that fetched it before; none when no row fetched any of its bytes.
std::optional<AddressFetch> FetchOf(const FetchIndex& fetches, const StoreEvent& store);

// A run held inside a frame or at a picture by the debugger: when, where
// the beam was, and what made it stop there, as the X-ray says it.
struct HeldMoment
{
    Picoseconds time = 0;
    unsigned scan_line = 0; // the beam's line then, 0 the frame's first shown
    std::string cause;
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
    // Where the run is held, the picture half drawn up to then; none for a
    // picture handed on while the run went on.
    const HeldMoment* held = nullptr;
};

class AdapterWatch final : public BusObserver
{
  public:
    AdapterWatch();

    // The adapter and beam watched, before the watch is attached to their
    // bus. Attached again after a while away, it starts afresh with
    // Clear.
    void Connect(const Vga& vga, const BeamTiming& timing);
    void Clear();

    // From the bus: a store once it has taken effect (with the time it
    // began), a port write before it does.
    void Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value) override;
    void PortWritten(uint16_t port) override;

    // After every picture has been handed on: the next one's marks begin.
    void PictureHandedOn() override { Clear(); }

    // The view for `picture`; valid while the picture is.
    AdapterView View(const Frame& picture) const;

  private:
    const Vga* vga_ = nullptr;
    const BeamTiming* timing_ = nullptr;
    std::vector<StoreEvent> stores_;
    std::vector<uint8_t> written_planes_;
    std::array<bool, 256> written_entries_{};
};

} // namespace emulator
