#include "emulator/scanout_record.hpp"

#include "emulator/vga_memory.hpp"

namespace emulator {

namespace {

// In 256 colours each character clock gives four pixels, planes 0 to 3
// left to right.
constexpr unsigned PixelsPerClock = VgaMemory::PlaneCount;

} // namespace

CounterMapping CounterMappingOf(const VgaCrtc& crtc)
{
    return {crtc.Addressing(), crtc.AddressWrap()};
}

uint16_t PlaneAddress(CounterMapping mapping, uint16_t counter)
{
    switch (mapping.unit) {
    case AddressUnit::Doubleword:
        return PlaneAddress<AddressUnit::Doubleword>(counter, mapping.wrap);
    case AddressUnit::Word:
        return PlaneAddress<AddressUnit::Word>(counter, mapping.wrap);
    case AddressUnit::Byte:
        break;
    }
    return counter;
}

std::optional<PlaneByte> RowFetch::ByteShowing(unsigned x) const
{
    if (!pixel_per_plane || x / PixelsPerClock >= clocks) {
        return std::nullopt;
    }
    return PlaneByte{x % PixelsPerClock, AddressAt(x / PixelsPerClock)};
}

FetchIndex::FetchIndex(std::span<const RowFetch> rows)
    : rows_(rows), first_(VgaMemory::PlaneSize, NoFetch)
{
    size_t total = 0;
    for (const RowFetch& row : rows) {
        total += row.clocks;
    }
    fetches_.reserve(total);
    // From the last fetch back, so that each address's chain runs in the
    // order the beam fetched.
    for (size_t row = rows.size(); row-- > 0;) {
        for (unsigned clock = rows[row].clocks; clock-- > 0;) {
            const uint16_t address = rows[row].AddressAt(clock);
            fetches_.push_back(
                {static_cast<uint16_t>(row), static_cast<uint16_t>(clock), first_[address]});
            first_[address] = static_cast<uint32_t>(fetches_.size() - 1);
        }
    }
}

std::optional<AddressFetch> FetchIndex::Find(uint16_t address, Picoseconds time) const
{
    std::optional<AddressFetch> found;
    for (uint32_t at = first_[address]; at != NoFetch; at = fetches_[at].next) {
        const Fetch& fetch = fetches_[at];
        found = AddressFetch{fetch.row, fetch.clock};
        if (rows_[fetch.row].time > time) {
            break;
        }
    }
    return found;
}

BeyondTheRows RowsBeyond(std::span<const RowFetch> rows, uint16_t address)
{
    if (rows.empty() || rows.back().row_bytes == 0) {
        return {0, 0};
    }
    const unsigned row_bytes = rows.back().row_bytes;
    const auto height = static_cast<unsigned>(rows.size());
    const unsigned from_first = static_cast<uint16_t>(address - rows.front().AddressAt(0));
    const unsigned row = from_first / row_bytes;
    const unsigned plane_rows = VgaMemory::PlaneSize / row_bytes;
    return {row > height ? row - height : 0, plane_rows > height ? plane_rows - height : 0};
}

} // namespace emulator
