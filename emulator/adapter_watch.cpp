/*
 * Records what a program does to the adapter between two pictures, and lends it out through View.
 * Connect has to come first, since the bus callbacks use vga_ unchecked. A port write arrives
 * twice, in PortWritten before it takes effect and in Accessed afterwards, with written_index_
 * carrying the index from one to the other. Clear empties the records for the next picture and
 * takes a new register snapshot.
 */
#include "emulator/adapter_watch.hpp"

#include <algorithm>

namespace emulator {

std::optional<uint8_t> IndexReached(const Vga& vga, uint16_t port, PortEvent::Direction direction)
{
    const bool write = direction == PortEvent::Direction::Out;
    if (port == VgaSequencer::DataPort) {
        return vga.sequencer.ReadIndex();
    }
    if (port == VgaGraphics::DataPort) {
        return vga.graphics.ReadIndex();
    }
    if (port == vga.CrtcPort(VgaCrtc::DataPort)) {
        return vga.crtc.ReadIndex();
    }
    // Writes share one port for index and data, so only the flip-flop tells which is meant; reads
    // of the data have a port of their own.
    const bool attribute_data =
        write ? port == VgaAttribute::AddressDataPort && vga.attribute.ExpectingData()
              : port == VgaAttribute::DataReadPort;
    if (attribute_data) {
        return attribute_address::Index::Get(vga.attribute.ReadIndex());
    }
    return std::nullopt;
}

AdapterWatch::AdapterWatch() : written_planes_(VgaMemory::PlaneSize, 0) {}

void AdapterWatch::Connect(const Vga& vga, const BeamTiming& timing)
{
    vga_ = &vga;
    timing_ = &timing;
    MarkRegistersSeen();
}

void AdapterWatch::MarkRegistersSeen()
{
    if (vga_ != nullptr) {
        registers_before_ = RegisterBlocks(*vga_);
    }
}

void AdapterWatch::Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value,
                          const pc::SourceSite& site)
{
    // A store changes no register: the map mask and the mapping are as they
    // stood for it.
    StoreEvent store{
        time, offset, bytes, false, 0, value, vga_->sequencer.MapMask(), vga_->sequencer.Mapping(),
        site};
    const MemoryWindow& window = vga_->graphics.Window();
    // Each byte is placed by itself, as a store may straddle the edge of the window. The offset
    // wraps at 16 bits: two bytes at FFFFh go to FFFFh and 0000h.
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

void AdapterWatch::PortWritten(uint16_t port, const pc::SourceSite& site)
{
    (void)site;
    // Noted before the write, because the third byte of a colour moves the DAC on to the next
    // entry.
    if (port == VgaDac::DataPort) {
        written_entries_[vga_->dac.NextWriteEntry()] = true;
    }
    // Asked now, because a write to 3C0 turns the flip-flop over and the answer would be different
    // afterwards.
    written_index_ = IndexReached(*vga_, port, PortEvent::Direction::Out);
}

void AdapterWatch::Accessed(Picoseconds time, const Access& access, const pc::SourceSite& site)
{
    const bool read = access.kind == Access::Kind::In;
    if (!read && access.kind != Access::Kind::Out && access.kind != Access::Kind::OutWord) {
        // Any other kind of access ends a run of equal reads.
        last_was_port_read_ = false;
        return;
    }
    const auto port = static_cast<uint16_t>(access.address);
    // A word out carries the index low and the data high: 0F02h gives index 02h and value 0Fh.
    const auto value = static_cast<uint8_t>(
        read || access.kind == Access::Kind::Out ? access.value : access.value >> 8);
    // The flag also guarantees that ports_ is not empty, so back() is valid. A merged event keeps
    // the time of its first read.
    if (read && last_was_port_read_) {
        PortEvent& last = ports_.back();
        if (last.port == port && last.value == value && last.source.line == site.line &&
            last.source.file == site.file) {
            ++last.count;
            return;
        }
    }
    PortEvent event{time,  read ? PortEvent::Direction::In : PortEvent::Direction::Out,
                    port,  std::nullopt,
                    value, 1,
                    site};
    if (read) {
        event.index = IndexReached(*vga_, port, PortEvent::Direction::In);
    } else if (access.kind == Access::Kind::OutWord) {
        event.index = static_cast<uint8_t>(access.value & 0xFF);
    } else {
        event.index = written_index_;
    }
    ports_.push_back(event);
    last_was_port_read_ = read;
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
    AdapterView view{picture,          *vga_,   *timing_, stores_, written_planes_,
                     written_entries_, nullptr, ports_};
    view.registers_before = &registers_before_;
    return view;
}

void AdapterWatch::Clear()
{
    stores_.clear();
    ports_.clear();
    // Has to fall together with ports_, or the next read would look at the back of an empty list.
    last_was_port_read_ = false;
    std::fill(written_planes_.begin(), written_planes_.end(), uint8_t{0});
    written_entries_.fill(false);
    MarkRegistersSeen();
}

} // namespace emulator
