// The generator every build shares: same seed, same draws; every draw in
// range; no value of a small range favoured.
#include "facilities/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Reseeds the generator on every call, so each sequence depends only on its arguments and not on
// earlier draws or test order.
std::vector<uint16_t> Draws(uint32_t seed, uint16_t n, size_t count)
{
    SeedRandom(seed);
    std::vector<uint16_t> draws(count);
    for (auto& draw : draws) {
        draw = Random(n);
    }
    return draws;
}

TEST(Random, SameSeedGivesSameDrawsAndOtherSeedsOthers)
{
    EXPECT_EQ(Draws(1234, 65535, 100), Draws(1234, 65535, 100));
    EXPECT_NE(Draws(1234, 65535, 100), Draws(1235, 65535, 100));
    EXPECT_NE(Draws(0, 65535, 100), Draws(1, 65535, 100)) << "seed 0 is usable";
}

TEST(Random, StaysWithinRangeForEveryLimit)
{
    // The limit doubles as the seed. A limit of 1 leaves 0 as the only legal draw; 40000 and 65535
    // exceed the signed 16-bit range.
    for (const uint16_t n : std::array<uint16_t, 6>{1, 2, 3, 512, 40000, 65535}) {
        for (const uint16_t draw : Draws(n, n, 5000)) {
            ASSERT_LT(draw, n) << "n = " << n;
        }
    }
}

TEST(Random, SpreadsEvenlyOverASmallRange)
{
    constexpr uint16_t n = 7;
    std::array<int, n> counts{};
    for (const uint16_t draw : Draws(99, n, 70000)) {
        ++counts[draw];
    }
    for (const int count : counts) {
        // 70000 draws over 7 values average 10000 each, with a standard deviation near 93, so 400
        // allows over four.
        EXPECT_NEAR(count, 10000, 400);
    }
}

TEST(Random, ReachesBothEndsOfTheStarRange)
{
    bool low = false;
    bool high = false;
    // Each end is eight values wide, 0 to 7 and 65527 to 65534, so about 49 hits are expected at
    // each.
    for (const uint16_t draw : Draws(7, 65535, 400000)) {
        low = low || draw < 8;
        high = high || draw > 65526;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

} // namespace
