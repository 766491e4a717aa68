/*
 * Works out which rows of a picture fetched a plane byte, and which byte a pixel came from.
 * CountersReaching inverts the mapping from counter to plane address. FetchIndex groups the rows
 * by mapping and length and sorts each group by starting counter, so that Find can invert an
 * address and test just the starts near it. The index keeps a view of the rows, not a copy, so
 * they must outlive it unchanged.
 */
#include "emulator/scanout_record.hpp"

#include "emulator/vga_memory.hpp"

#include <algorithm>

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

std::optional<PlaneByte> RowFetch::ByteShowing(unsigned x) const
{
    if (!pixel_per_plane || x / PixelsPerClock >= clocks) {
        return std::nullopt;
    }
    // At four pixels a clock, pixel 10 is plane 2 at clock 2.
    return PlaneByte{x % PixelsPerClock, AddressAt(x / PixelsPerClock)};
}

CounterValues CountersReaching(CounterMapping mapping, uint16_t address)
{
    const unsigned wide = address;
    switch (mapping.unit) {
    case AddressUnit::Doubleword:
        // Rotates the address right by two: 0005h comes from counter 4001h.
        return {{static_cast<uint16_t>(wide >> 2 | wide << 14)}, 1};
    case AddressUnit::Word:
        if (mapping.wrap) {
            return {{static_cast<uint16_t>(wide >> 1 | wide << 15)}, 1};
        }
        // Bit 13 of the counter came round to bit 0; bit 15 was shifted out.
        if (((wide >> 14) & 1u) != (wide & 1u)) {
            return {{}, 0};
        }
        // The two differ just in the lost bit 15: counters 2000h and A000h both give address
        // 4001h.
        return {{static_cast<uint16_t>(wide >> 1), static_cast<uint16_t>(wide >> 1 | 0x8000u)}, 2};
    case AddressUnit::Byte:
        break;
    }
    return {{address}, 1};
}

FetchIndex::FetchIndex(std::span<const RowFetch> rows) : rows_(rows)
{
    for (size_t row = 0; row < rows.size(); ++row) {
        const RowFetch& fetch = rows[row];
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Rows& rows_alike) {
            return rows_alike.mapping == fetch.mapping && rows_alike.clocks == fetch.clocks;
        });
        if (group == groups_.end()) {
            group = groups_.insert(groups_.end(), Rows{fetch.mapping, fetch.clocks, {}, {}});
        }
        group->starts.push_back({fetch.counter, static_cast<uint16_t>(row)});
    }
    constexpr uint32_t AllCounterValues = 0x10000;
    for (Rows& group : groups_) {
        std::sort(group.starts.begin(), group.starts.end());
        // The extra last entry stands for counter 10000h, past every start, so it holds the number
        // of starts and Find can read the entry after any bucket.
        group.buckets.resize(AllCounterValues / BucketWidth + 1);
        size_t at = 0;
        for (uint32_t bucket = 0; bucket < group.buckets.size(); ++bucket) {
            // The starts are sorted, so `at` only moves forward and one pass fills the table; an
            // empty bucket gets the position of the next start.
            while (at < group.starts.size() && group.starts[at].counter < bucket * BucketWidth) {
                ++at;
            }
            group.buckets[bucket] = static_cast<uint32_t>(at);
        }
    }
}

std::optional<AddressFetch> FetchIndex::Find(uint16_t address, Picoseconds time) const
{
    // Rows are fetched in order: the earliest after `time` shows what stood
    // there then, else the latest before it.
    constexpr unsigned None = UINT32_MAX;
    unsigned after = None;
    unsigned before = None;
    unsigned after_clock = 0;
    unsigned before_clock = 0;
    const auto take = [&](unsigned row, unsigned clock) {
        // A row fetched exactly at `time` counts as before it.
        if (rows_[row].time > time) {
            if (after == None || row < after) {
                after = row;
                after_clock = clock;
            }
        } else if (before == None || row > before) {
            before = row;
            before_clock = clock;
        }
    };
    for (const Rows& rows : groups_) {
        // With no clocks, clocks - 1 would wrap and the whole group be searched for nothing.
        if (rows.clocks == 0) {
            continue;
        }
        const CounterValues counters = CountersReaching(rows.mapping, address);
        for (unsigned i = 0; i < counters.count; ++i) {
            const uint16_t counter = counters.values[i];
            // The rows that read `counter` began at most clocks - 1 before
            // it, counting round the 64 Ki counter values.
            const auto first = static_cast<uint16_t>(counter - (rows.clocks - 1u));
            // Whole buckets are scanned, so more starts are tried than can match: for counter 256
            // and 80 clocks, `first` is 177 and starts from 128 to 319 are tried, `back` then
            // dropping those outside 177 to 256.
            const unsigned from = rows.buckets[first / BucketWidth];
            const unsigned end = first <= counter ? rows.buckets[counter / BucketWidth + 1u]
                                                  : static_cast<unsigned>(rows.starts.size());
            for (unsigned at = from; at < end; ++at) {
                const auto back = static_cast<uint16_t>(counter - rows.starts[at].counter);
                if (back < rows.clocks) {
                    take(rows.starts[at].row, back);
                }
            }
            // For counter 10 and 80 clocks, `first` is 65467, near the top.
            if (first > counter) {
                // Round past the top: the starts from 0 to `counter` too.
                const unsigned wrapped_end = rows.buckets[counter / BucketWidth + 1u];
                for (unsigned at = 0; at < wrapped_end; ++at) {
                    const auto back = static_cast<uint16_t>(counter - rows.starts[at].counter);
                    if (back < rows.clocks) {
                        take(rows.starts[at].row, back);
                    }
                }
            }
        }
    }
    if (after != None) {
        return AddressFetch{after, after_clock};
    }
    if (before != None) {
        return AddressFetch{before, before_clock};
    }
    return std::nullopt;
}

BeyondTheRows RowsBeyond(std::span<const RowFetch> rows, uint16_t address)
{
    // Without rows there is no place to count from, and a pitch of zero cannot be divided by.
    if (rows.empty() || rows.back().row_bytes == 0) {
        return {0, 0};
    }
    const unsigned row_bytes = rows.back().row_bytes;
    const auto height = static_cast<unsigned>(rows.size());
    const unsigned from_first = static_cast<uint16_t>(address - rows.front().AddressAt(0));
    const unsigned row = from_first / row_bytes;
    const unsigned plane_rows = VgaMemory::PlaneSize / row_bytes;
    // With 200 rows of 80 bytes from address 0 and 64 KiB planes, address 16100 is in row 201, so
    // row 1 past the picture, of 819 - 200 = 619. Both results stop at 0 rather than wrap.
    return {row > height ? row - height : 0, plane_rows > height ? plane_rows - height : 0};
}

} // namespace emulator
