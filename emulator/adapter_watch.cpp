#include "emulator/adapter_watch.hpp"

#include <algorithm>

namespace emulator {

AdapterWatch::AdapterWatch() : written_planes_(VgaMemory::PlaneSize, 0) {}

void AdapterWatch::Connect(const Vga& vga, const BeamTiming& timing)
{
    vga_ = &vga;
    timing_ = &timing;
}

void AdapterWatch::Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value)
{
    // A store changes no register: the map mask and the mapping are as they
    // stood for it.
    StoreEvent store{
        time, offset, bytes, false, 0, value, vga_->sequencer.MapMask(), vga_->sequencer.Mapping()};
    const MemoryWindow& window = vga_->graphics.Window();
    for (unsigned i = 0; i < bytes; ++i) {
        const uint32_t address = Vga::ProgramWindow + static_cast<uint16_t>(offset + i);
        if (address < window.base || address - window.base >= window.size) {
            continue;
        }
        const Vga::PlaneTarget target =
            vga_->TargetOf(static_cast<uint16_t>(address - window.base));
        written_planes_[target.address] |= target.planes;
        if (i == 0) {
            store.reached_planes = true;
            store.plane_address = target.address;
        }
    }
    stores_.push_back(store);
}

void AdapterWatch::PortWritten(uint16_t port)
{
    if (port == VgaDac::DataPort) {
        written_entries_[vga_->dac.NextWriteEntry()] = true;
    }
}

std::optional<AddressFetch> FetchOf(const FetchIndex& fetches, const StoreEvent& store)
{
    if (!store.reached_planes) {
        return std::nullopt;
    }
    for (unsigned byte = 0; byte < store.bytes; ++byte) {
        if (const std::optional<AddressFetch> fetch =
                fetches.Find(ByteTarget(store, byte).address, store.time)) {
            return fetch;
        }
    }
    return std::nullopt;
}

AdapterView AdapterWatch::View(const Frame& picture) const
{
    return {picture, *vga_, *timing_, stores_, written_planes_, written_entries_};
}

void AdapterWatch::Clear()
{
    stores_.clear();
    std::fill(written_planes_.begin(), written_planes_.end(), uint8_t{0});
    written_entries_.fill(false);
}

} // namespace emulator
