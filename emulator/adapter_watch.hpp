// A look inside the adapter for each picture it hands on: which plane bytes
// and DAC entries were written since the last picture, and every store of
// the frame with its emulated time. The watch observes the bus only while it
// is attached to it: a run that shows nothing of the inside pays nothing.
#pragma once

#include "emulator/bus_observer.hpp"
#include "emulator/frame.hpp"
#include "emulator/scanout_record.hpp"
#include "emulator/vga.hpp"
#include "emulator/vga_register_blocks.hpp"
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
// (as the registers stood then), when the adapter's memory window held it;
// and where in the program it was made.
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
    pc::SourceSite source{};
};

// One port access of a program: when it began, in or out, the port, the
// register index it reached where the port is an indexed block's data port
// (3C5, 3CF, the CRT controller's data port, 3C1, and 3C0 when it takes
// data) or, for a word out, the index byte on the index port; the byte read
// or written (a word out's data byte); and where in the program it was made.
// Reads of one port in a row that saw the same value are one event with
// their count: a wait for the retrace stays a few lines.
struct PortEvent
{
    enum class Direction : uint8_t
    {
        In,
        Out,
    };
    Picoseconds time;
    Direction direction;
    uint16_t port;
    std::optional<uint8_t> index;
    uint8_t value;
    uint32_t count = 1;
    pc::SourceSite source{};
};

// The register index an access to `port` reaches as the adapter stands:
// none where `port` is not an indexed block's data port, nor 3C0 taking
// data.
std::optional<uint8_t> IndexReached(const Vga& vga, uint16_t port, PortEvent::Direction direction);

// The port events of a view that keeps none.
inline const std::vector<PortEvent> NoPortEvents;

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
    // The port accesses of the frame, in order.
    const std::vector<PortEvent>& ports = NoPortEvents;
    // The registers as they stood when the frame began, or when the run was
    // last held: what a held X-ray marks as changed. None where not kept.
    const RegisterSnapshot* registers_before = nullptr;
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
    // began), a port write before it does, every access once it has.
    void Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value,
                const pc::SourceSite& site) override;
    void PortWritten(uint16_t port, const pc::SourceSite& site) override;
    void Accessed(Picoseconds time, const Access& access, const pc::SourceSite& site) override;

    // After every picture has been handed on: the next one's marks begin.
    void PictureHandedOn() override { Clear(); }

    // The view for `picture`; valid while the picture is.
    AdapterView View(const Frame& picture) const;

    // From now on the view's changed registers are those changed since
    // this call (a hold), not since the frame began.
    void MarkRegistersSeen();

  private:
    const Vga* vga_ = nullptr;
    const BeamTiming* timing_ = nullptr;
    std::vector<StoreEvent> stores_;
    std::vector<PortEvent> ports_;
    // The register index the port write under way reaches, as it stood
    // before the write.
    std::optional<uint8_t> written_index_;
    bool last_was_port_read_ = false; // the last access was ports_.back(), a read
    std::vector<uint8_t> written_planes_;
    std::array<bool, 256> written_entries_{};
    RegisterSnapshot registers_before_{};
};

} // namespace emulator
