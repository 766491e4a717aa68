// The adapter's answers to the questions the X-ray asks of it: which CPU
// offset reaches a plane byte, which counter values reach a plane address,
// and which row of a picture fetched it.
#include "emulator/scanout_record.hpp"
#include "emulator/vga.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using emulator::CpuMapping;
using emulator::Vga;

// Every offset a store can make, under each mapping, reaches its planes at
// an address from which the offset is found again; the addresses no offset
// reaches have none.
TEST(CpuMappings, TheOffsetReachingAPlaneByteIsTheOneThatStoresThere)
{
    for (const CpuMapping mapping : {CpuMapping::Chain4, CpuMapping::OddEven, CpuMapping::Planar}) {
        std::vector<bool> reached(emulator::VgaMemory::PlaneSize * emulator::VgaMemory::PlaneCount);
        for (unsigned offset = 0; offset < emulator::VgaMemory::PlaneSize; ++offset) {
            const Vga::PlaneTarget target =
                Vga::TargetOf(static_cast<uint16_t>(offset), 0x0F, mapping);
            for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
                if ((target.planes & (1u << plane)) == 0) {
                    continue;
                }
                reached[plane * emulator::VgaMemory::PlaneSize + target.address] = true;
                // Planar: every plane at the offset itself.
                ASSERT_EQ(Vga::OffsetReaching(plane, target.address, mapping), offset)
                    << static_cast<int>(mapping) << " plane " << plane;
            }
        }
        for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
            for (unsigned address = 0; address < emulator::VgaMemory::PlaneSize; ++address) {
                if (!reached[plane * emulator::VgaMemory::PlaneSize + address]) {
                    ASSERT_EQ(Vga::OffsetReaching(plane, static_cast<uint16_t>(address), mapping),
                              std::nullopt)
                        << static_cast<int>(mapping) << " plane " << plane << " address "
                        << address;
                }
            }
        }
    }
    // Mode 13h's pixel (7, 10) is offset 3207: plane 3, address 3204.
    EXPECT_EQ(Vga::OffsetReaching(3, 3204, CpuMapping::Chain4), 3207);
    EXPECT_EQ(Vga::OffsetReaching(1, 3205, CpuMapping::Chain4), std::nullopt);
}

// Every counter value is found again from the plane address the CRT
// controller makes of it, under each addressing; and an address reached
// from none has none.
TEST(CounterMappings, TheCountersReachingAnAddressAreTheOnesThatReachIt)
{
    using emulator::AddressUnit;
    for (const emulator::CounterMapping mapping :
         {emulator::CounterMapping{AddressUnit::Byte, false},
          emulator::CounterMapping{AddressUnit::Word, false},
          emulator::CounterMapping{AddressUnit::Word, true},
          emulator::CounterMapping{AddressUnit::Doubleword, false}}) {
        std::vector<unsigned> reached_by(0x10000, 0);
        for (unsigned counter = 0; counter < 0x10000; ++counter) {
            const uint16_t address =
                emulator::PlaneAddress(mapping, static_cast<uint16_t>(counter));
            ++reached_by[address];
            const emulator::CounterValues found = emulator::CountersReaching(mapping, address);
            bool among = false;
            for (unsigned i = 0; i < found.count; ++i) {
                among = among || found.values[i] == counter;
            }
            ASSERT_TRUE(among) << static_cast<int>(mapping.unit) << " counter " << counter;
        }
        for (unsigned address = 0; address < 0x10000; ++address) {
            ASSERT_EQ(emulator::CountersReaching(mapping, static_cast<uint16_t>(address)).count,
                      reached_by[address])
                << static_cast<int>(mapping.unit) << " address " << address;
        }
    }
}

// Four rows of 4 clocks, byte addressing, fetched at 10, 20, 30 and 40:
// rows 0 and 1 from the start address 100, rows 2 and 3 from 0 below a
// split, row 3 again over what row 1 fetched (offset 0 past the split).
std::vector<emulator::RowFetch> SplitRows()
{
    const uint16_t counters[] = {100, 104, 0, 104};
    std::vector<emulator::RowFetch> rows(4);
    for (unsigned row = 0; row < rows.size(); ++row) {
        rows[row].time = 10 * (row + 1);
        rows[row].counter = counters[row];
        rows[row].clocks = 4;
        rows[row].row_bytes = 4;
    }
    return rows;
}

TEST(FetchIndex, FindsTheRowThatShowsWhatStoodAtAnAddressAtATime)
{
    const std::vector<emulator::RowFetch> rows = SplitRows();
    const emulator::FetchIndex index(rows);
    struct Case
    {
        uint16_t address;
        emulator::Picoseconds time;
        std::optional<unsigned> row;
        unsigned clock;
    };
    const Case cases[] = {
        {100, 0, 0, 0},  // before row 0 fetched it
        {103, 15, 0, 3}, // after: no later row fetches it, so row 0 still
        {105, 15, 1, 1}, // fetched by rows 1 and 3: row 1 comes next
        {105, 25, 3, 1}, // row 1 has passed: row 3 comes next
        {105, 45, 3, 1}, // both have passed: the last
        {2, 0, 2, 2},    // below the split only
        {99, 0, {}, 0},  // just before the start address: no row
        {108, 0, {}, 0}, // past the last byte of row 1
    };
    for (const Case& c : cases) {
        const std::optional<emulator::AddressFetch> found = index.Find(c.address, c.time);
        ASSERT_EQ(found.has_value(), c.row.has_value()) << c.address << " at " << c.time;
        if (found) {
            EXPECT_EQ(found->row, *c.row) << c.address << " at " << c.time;
            EXPECT_EQ(found->clock, c.clock) << c.address << " at " << c.time;
        }
    }
}

// A row whose counter runs round past FFFFh, and a row fetched after the
// addressing changed to doublewords mid-frame.
TEST(FetchIndex, FollowsTheCounterRoundAndEachRowsOwnAddressing)
{
    std::vector<emulator::RowFetch> rows(2);
    rows[0].counter = 0xFFFE;
    rows[0].clocks = 4;
    rows[1].counter = 0x10;
    rows[1].clocks = 4;
    rows[1].mapping = {emulator::AddressUnit::Doubleword, false};
    const emulator::FetchIndex index(rows);
    const auto found = [&](uint16_t address) {
        const std::optional<emulator::AddressFetch> fetch = index.Find(address, 0);
        return fetch ? std::optional<std::pair<unsigned, unsigned>>{{fetch->row, fetch->clock}}
                     : std::nullopt;
    };
    EXPECT_EQ(found(0xFFFF), (std::pair<unsigned, unsigned>{0, 1}));
    EXPECT_EQ(found(0x0001), (std::pair<unsigned, unsigned>{0, 3}));
    EXPECT_EQ(found(0x0044), (std::pair<unsigned, unsigned>{1, 1})); // counter 11h
    EXPECT_EQ(found(0x0010), std::nullopt); // counter 4 in doublewords, 10h in bytes: no row's
    EXPECT_EQ(found(0x0045), std::nullopt); // not a doubleword address, past row 0's bytes
}

// Word addressing: counter n is plane address 2n (with the wrap bit 15 into
// bit 0); 256-colour pixel x of a row comes from plane x mod 4 at clock x / 4.
TEST(RowFetch, GivesThePlaneByteEachPixelShows)
{
    emulator::RowFetch row;
    row.counter = 0x10;
    row.clocks = 80;
    row.mapping = {emulator::AddressUnit::Word, true};
    row.pixel_per_plane = true;
    EXPECT_EQ(row.AddressAt(0), 0x20);
    EXPECT_EQ(row.AddressAt(3), 0x26);
    const std::optional<emulator::PlaneByte> byte = row.ByteShowing(13);
    ASSERT_TRUE(byte.has_value());
    EXPECT_EQ(byte->plane, 1u);
    EXPECT_EQ(byte->address, 0x26);
    EXPECT_FALSE(row.ByteShowing(320).has_value());
    row.pixel_per_plane = false;
    EXPECT_FALSE(row.ByteShowing(13).has_value());
}

} // namespace
