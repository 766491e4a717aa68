// The sine table and the palette the plasma loads.
#include "display/vga_registers.hpp"
#include "plasma/plasma.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

namespace {

using emulator::Access;

// Checks the two tables the plasma builds, calling each build function directly instead of running
// the plasma. The sine table is read from memory. The palette is checked twice: as the port writes
// recorded in an access log, which a helper groups into entries, and as the values the DAC holds
// afterwards.
TEST(SineTable, HoldsTheBiasedRoundedSine)
{
    struct Case
    {
        uint8_t index;
        uint8_t value;
    };
    // 39 is the entry whose product (51.508) lies nearest to a half.
    const Case cases[] = {{0, 224}, {21, 255},  {22, 0},    {39, 20},  {64, 31},
                          {106, 0}, {107, 255}, {128, 224}, {192, 161}};
    plasma::BuildSineTable();
    for (const Case& c : cases) {
        EXPECT_EQ(plasma::SineTable[c.index], c.value) << "index " << int{c.index};
    }
    // Values are kept modulo 256 around a bias of 224: index 39 gives 224 + 52 = 276, stored as
    // 20. The range from 161 up to 287 therefore wraps into 161 to 255 and 0 to 31.
    for (unsigned i = 0; i < plasma::SineTableSize; ++i) {
        const uint8_t value = plasma::SineTable[i];
        EXPECT_TRUE(value >= 161 || value <= 31) << "index " << i << " holds " << int{value};
    }
}

struct Written
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    bool operator==(const Written&) const = default;
};

// Every palette entry the log shows, as (index, components) in write order.
std::vector<std::pair<uint8_t, Written>> PaletteWrites(const std::vector<emulator::Access>& log)
{
    std::vector<std::pair<uint8_t, Written>> writes;
    // Adding to `i` rather than subtracting from the size keeps an empty log from wrapping round.
    // An index write with fewer than three accesses after it is left out.
    for (size_t i = 0; i + 3 < log.size(); ++i) {
        if (log[i].kind == Access::Kind::Out && log[i].address == vga::DacWriteIndex) {
            writes.push_back(
                {static_cast<uint8_t>(log[i].value),
                 {static_cast<uint8_t>(log[i + 1].value), static_cast<uint8_t>(log[i + 2].value),
                  static_cast<uint8_t>(log[i + 3].value)}});
        }
    }
    return writes;
}

TEST(PlasmaPalette, WritesTheRampsInIndexOrder)
{
    runs::VirtualPc pc;
    emulator::AccessLog access_log;
    const std::vector<emulator::Access>& log = access_log.accesses;
    pc.machine.SystemBus().Attach(access_log);
    plasma::BuildPlasmaPalette();
    pc.machine.SystemBus().Detach(access_log);

    const auto writes = PaletteWrites(log);
    ASSERT_EQ(writes.size(), 256u);
    // Position and index agree from here on, so `writes` can be indexed by palette entry below.
    for (unsigned i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].first, i);
    }

    // Red climbs by 3 an entry from 128, reaching 63 at 149 and 192 at 192, then falls by 1 to 129
    // at 255.
    struct Case
    {
        uint8_t index;
        Written written;
    };
    // Components as written; the DAC shows them modulo 64.
    const Case cases[] = {{0, {0, 0, 250}},     {125, {0, 0, 0}},     {126, {0, 0, 254}},
                          {127, {0, 0, 252}},   {128, {0, 0, 250}},   {149, {63, 0, 250}},
                          {150, {66, 0, 250}},  {191, {189, 0, 250}}, {192, {192, 0, 250}},
                          {193, {191, 0, 249}}, {255, {129, 0, 187}}};
    for (const Case& c : cases) {
        EXPECT_EQ(writes[c.index].second, c.written) << "entry " << int{c.index};
        const emulator::DacEntry& entry = pc.machine.Adapter().dac.Entries()[c.index];
        // The DAC entry keeps the full byte: entry 150 holds red 66, though it is shown as 2.
        EXPECT_EQ((Written{entry.red, entry.green, entry.blue}), c.written)
            << "entry " << int{c.index};
    }
}

} // namespace
