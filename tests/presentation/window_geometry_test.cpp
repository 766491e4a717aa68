#include "presentation/window_geometry.hpp"

#include <gtest/gtest.h>

namespace presentation {
namespace {

unsigned Difference(unsigned a, unsigned b)
{
    return a > b ? a - b : b - a;
}

constexpr Size ModeThirteen{320, 200};

TEST(WindowGeometry, DefaultSizeIsTheLargestThatFitsTheDesktop)
{
    struct Case
    {
        Size desktop;
        Size expected;
    };
    const Case cases[] = {
        {{2560, 1440}, {1600, 1200}}, {{1600, 1200}, {1600, 1200}}, {{1920, 1080}, {1280, 960}},
        {{1280, 1024}, {1280, 960}},  {{1366, 768}, {960, 720}},    {{1599, 1200}, {1280, 960}},
        {{800, 600}, {640, 480}},     {{639, 480}, {320, 240}},     {{300, 200}, {320, 240}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultWindowSize(c.desktop), c.expected)
            << c.desktop.width << " x " << c.desktop.height;
    }
}

TEST(WindowGeometry, PlansTheLetterboxAndTheWholeNumberEnlargement)
{
    struct Case
    {
        Size window;
        ScalePlan expected;
    };
    const Case cases[] = {
        // 5 x 6 is the one exact enlargement: nothing left for the filter.
        {{1600, 1200}, {{0, 0, 1600, 1200}, {1600, 1200}, false}},
        {{1600, 1300}, {{0, 50, 1600, 1200}, {1600, 1200}, false}},
        {{1700, 1200}, {{50, 0, 1600, 1200}, {1600, 1200}, false}},
        // Exact across, 4.8 down: 4 x 4, then the filter stretches rows only.
        {{1280, 960}, {{0, 0, 1280, 960}, {1280, 800}, true}},
        {{1920, 1080}, {{240, 0, 1440, 1080}, {1280, 1000}, true}},
        {{640, 480}, {{0, 0, 640, 480}, {640, 400}, true}},
        {{1001, 700}, {{34, 0, 933, 700}, {640, 600}, true}},
        {{1601, 1201}, {{0, 0, 1601, 1201}, {1600, 1200}, true}},
        // Smaller than the picture: no enlargement, the filter shrinks it.
        {{200, 150}, {{0, 0, 200, 150}, {320, 200}, true}},
        {{1, 1}, {{0, 0, 1, 1}, {320, 200}, true}},
        // A minimised window has no room at all.
        {{0, 480}, {{0, 0, 0, 0}, {320, 200}, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanScale(ModeThirteen, c.window), c.expected)
            << c.window.width << " x " << c.window.height;
    }
}

// Over every window up to 1000 x 1000: the picture stays inside, centred,
// 4:3 to within rounding, and touches two opposite edges.
TEST(WindowGeometry, LetterboxIsCentredFourToThreeAndInside)
{
    for (unsigned width = 1; width <= 1000; width += 3) {
        for (unsigned height = 1; height <= 1000; height += 7) {
            const Rect box = Letterbox({width, height});
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            // Compared without sums, which could wrap round.
            ASSERT_LE(box.width, width);
            ASSERT_LE(box.height, height);
            ASSERT_LE(box.x, width - box.width);
            ASSERT_LE(box.y, height - box.height);
            ASSERT_LE(Difference(width - box.Right(), box.x), 1u);
            ASSERT_LE(Difference(height - box.Bottom(), box.y), 1u);
            ASSERT_TRUE(box.width == width || box.height == height);
            // |w * 3 - h * 4| under 4 means the shape is off by under a pixel.
            if (box.width > 1 && box.height > 1) {
                ASSERT_LT(Difference(box.width * 3, box.height * 4), 4u);
            }
        }
    }
}

} // namespace
} // namespace presentation
