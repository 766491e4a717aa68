// The damped wave and the offsets read from it.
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

TEST(AdvanceDrift, ReadsFrameKOffsetsFromTheTableWithWrappingAndTruncation)
{
    InitStarfield();
    // Frame k is drawn with 3 x WaveTable[k mod 512] (16-bit) and
    // WaveTable[2k mod 512] / 180 (truncated toward zero).
    for (int k = 1; k <= 1024; ++k) {
        AdvanceDrift();
        const int16_t drift = WaveTable[k % 512];
        const int16_t depth = WaveTable[(2 * k) % 512];
        ASSERT_EQ(DriftOffset, static_cast<int16_t>(static_cast<uint16_t>(3 * drift))) << k;
        ASSERT_EQ(DepthOffset, depth / 180) << k;
    }
    EXPECT_EQ(DriftPhase, 0) << "frame 1024 is back at the start";
    EXPECT_EQ(DepthPhase, 0);
}

TEST(AdvanceDrift, EdgeValues)
{
    InitStarfield();
    while (DriftPhase != 24) {
        AdvanceDrift();
    }
    EXPECT_EQ(DriftOffset, -17872) << "3 x 15888 wraps negative";
    while (DepthPhase != 202) {
        AdvanceDrift();
    }
    EXPECT_EQ(DepthOffset, -18) << "-3289 / 180 truncates toward zero";
}

} // namespace
