// The damped wave and the offsets read from it.
#include "runs/virtual_pc.hpp"
#include "starfield/starfield.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace starfield;

namespace {

TEST(WaveTable, HoldsTheReferenceEntries)
{
    BuildWaveTable();
    const std::pair<int, int16_t> reference[] = {
        {0, 0},       {1, 1580},   {2, 3048},   {10, 11392},  {24, 15888},  {30, 15286},
        {64, 3221},   {102, 1402}, {128, 4650}, {202, -3289}, {214, -2836}, {256, 0},
        {290, -1683}, {480, 1417}, {510, 128},  {511, 64}};
    for (const auto& [index, value] : reference) {
        EXPECT_EQ(WaveTable[index], value) << "entry " << index;
    }
    EXPECT_EQ(*std::max_element(WaveTable, WaveTable + WaveLength), 15888);
    EXPECT_EQ(*std::min_element(WaveTable, WaveTable + WaveLength), -3289);
}

// The offsets frame k is drawn with, worked out by hand from the reference
// entries: three times entry k mod 512, wrapped to 16 bits (15888 gives
// -17872), and entry 2k mod 512 divided by 180, truncated toward zero
// (-3289 gives -18).
struct OffsetAt
{
    uint16_t frame;
    int16_t offset;
};

constexpr OffsetAt DriftCases[] = {{1, 4740},  {10, -31360}, {24, -17872}, {30, -19678},
                                   {64, 9663}, {202, -9867}, {480, 4251},  {511, 192},
                                   {512, 0},   {1024, 0}};
constexpr OffsetAt DepthCases[] = {{1, 16},    {5, 63},    {12, 88},  {15, 84}, {51, 7},
                                   {101, -18}, {107, -15}, {145, -9}, {240, 7}, {256, 0}};

// Frame k is drawn after k advances from set-up.
template <size_t N> void ExpectOffsets(const OffsetAt (&cases)[N], const int16_t& offset)
{
    // The set-up reads the DOS clock for its seed.
    const runs::VirtualPc pc;
    InitStarfield();
    uint16_t frame = 0;
    for (const OffsetAt& c : cases) {
        for (; frame < c.frame; ++frame) {
            AdvanceDrift();
        }
        EXPECT_EQ(offset, c.offset) << "frame " << frame;
    }
}

TEST(AdvanceDrift, GivesEachFrameItsSidewaysOffset)
{
    ExpectOffsets(DriftCases, DriftOffset);
    EXPECT_EQ(DriftPhase, 0) << "frame 1024 is back at the start";
}

TEST(AdvanceDrift, GivesEachFrameItsDepthOffset)
{
    ExpectOffsets(DepthCases, DepthOffset);
    EXPECT_EQ(DepthPhase, 0) << "frame 256 is back at the start";
}

} // namespace
