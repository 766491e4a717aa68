#include "presentation/sharp_bilinear.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <random>
#include <vector>

namespace presentation {
namespace {

struct Case
{
    Size picture;
    Size window;
};

// Exact multiples (the X-ray's among them, and one wider than any unrolled
// loop), whole numbers one way only, neither, and shrinking.
const Case Cases[] = {
    {{320, 200}, {1600, 1200}}, {{320, 200}, {1280, 960}},  {{320, 200}, {1920, 1080}},
    {{320, 200}, {1001, 700}},  {{320, 200}, {640, 480}},   {{320, 200}, {1601, 1201}},
    {{320, 200}, {200, 150}},   {{320, 240}, {1280, 960}},  {{640, 480}, {1280, 960}},
    {{640, 480}, {1000, 750}},  {{7, 5}, {100, 75}},        {{800, 600}, {1600, 1200}},
    {{800, 600}, {2400, 1800}}, {{320, 200}, {3200, 2400}},
};

std::string Describe(const Case& c)
{
    return std::to_string(c.picture.width) + "x" + std::to_string(c.picture.height) + " in " +
           std::to_string(c.window.width) + "x" + std::to_string(c.window.height);
}

emulator::Frame RandomPicture(Size size, unsigned seed)
{
    std::mt19937 random(seed);
    emulator::Frame frame;
    frame.kind = emulator::Frame::Kind::Graphics;
    frame.width = size.width;
    frame.height = size.height;
    frame.pixels.resize(frame.width * frame.height);
    for (uint8_t& pixel : frame.pixels) {
        pixel = static_cast<uint8_t>(random());
    }
    for (emulator::Rgb& colour : frame.colours) {
        colour = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                  static_cast<uint8_t>(random())};
    }
    return frame;
}

struct Drawn
{
    Size size;
    std::vector<Xrgb> pixels;
    Xrgb At(unsigned x, unsigned y) const { return pixels[size_t{y} * size.width + x]; }
};

Drawn Draw(SharpBilinear& scaler, const emulator::Frame& frame)
{
    Drawn drawn{scaler.Output(), {}};
    // Rows wider than the picture, as a texture's may be, and never touched
    // beyond the picture's width.
    const size_t stride = drawn.size.width + 3;
    std::vector<Xrgb> buffer(stride * drawn.size.height, 0xdeadbeef);
    EXPECT_TRUE(scaler.Draw(frame, reinterpret_cast<std::byte*>(buffer.data()),
                            static_cast<ptrdiff_t>(stride * sizeof(Xrgb))));
    for (unsigned y = 0; y < drawn.size.height; ++y) {
        const auto row = buffer.begin() + static_cast<ptrdiff_t>(y * stride);
        drawn.pixels.insert(drawn.pixels.end(), row, row + drawn.size.width);
        EXPECT_EQ(row[drawn.size.width], 0xdeadbeef) << "row " << y << " ran over";
    }
    return drawn;
}

unsigned Channel(Xrgb pixel, int channel)
{
    return pixel >> (8 * channel) & 0xff;
}

// Along both axes, over every case: taps stay in the picture, move forward,
// mix only neighbours, and a weight of 0 always names one pixel.
TEST(SharpBilinear, TapsAreOrderedNeighboursInsideThePicture)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(Describe(c));
        const ScalePlan plan = PlanScale(c.picture, c.window);
        const unsigned sources[] = {c.picture.width, c.picture.height};
        const unsigned prescaled[] = {plan.prescaled.width, plan.prescaled.height};
        const unsigned targets[] = {plan.target.width, plan.target.height};
        for (int axis = 0; axis < 2; ++axis) {
            std::vector<Tap> taps;
            PlanAxis(sources[axis], prescaled[axis], targets[axis], taps);
            ASSERT_EQ(taps.size(), targets[axis]);
            EXPECT_EQ(taps.front().first, 0u);
            EXPECT_EQ(taps.back().second, sources[axis] - 1);
            for (size_t i = 0; i < taps.size(); ++i) {
                const Tap& tap = taps[i];
                ASSERT_LT(tap.weight, FullWeight) << i;
                ASSERT_EQ(tap.second, tap.weight == 0 ? tap.first : tap.first + 1) << i;
                if (i > 0) {
                    ASSERT_GE(tap.first, taps[i - 1].first) << i;
                }
            }
        }
    }
}

// Where whole numbers fill the letterbox, every block is its source pixel.
TEST(SharpBilinear, ExactMultiplesAreNearestNeighbour)
{
    for (const Case& c : Cases) {
        const ScalePlan plan = PlanScale(c.picture, c.window);
        if (plan.smooth) {
            continue;
        }
        SCOPED_TRACE(Describe(c));
        const unsigned across = plan.target.width / c.picture.width;
        const unsigned down = plan.target.height / c.picture.height;
        const emulator::Frame frame = RandomPicture(c.picture, 1);
        SharpBilinear scaler;
        scaler.Prepare(c.picture, plan);
        const Drawn drawn = Draw(scaler, frame);
        ASSERT_EQ(drawn.size, (Size{plan.target.width, plan.target.height}));
        for (unsigned y = 0; y < drawn.size.height; ++y) {
            for (unsigned x = 0; x < drawn.size.width; ++x) {
                ASSERT_EQ(drawn.At(x, y), ToXrgb(frame.PixelColour(x / across, y / down)))
                    << x << ", " << y;
            }
        }
    }
}

// The source pixel under an output pixel's centre along one axis.
unsigned Under(unsigned output, unsigned output_size, unsigned source_size)
{
    return std::min(source_size - 1, (2 * output + 1) * source_size / (2 * output_size));
}

// For each source pixel and channel, the least and greatest value of the
// 3 x 3 neighbourhood around it.
struct Bounds
{
    std::array<unsigned, 3> low{255, 255, 255};
    std::array<unsigned, 3> high{};
};

std::vector<Bounds> NeighbourhoodBounds(const emulator::Frame& frame)
{
    const int width = static_cast<int>(frame.width);
    const int height = static_cast<int>(frame.height);
    std::vector<Bounds> bounds(frame.pixels.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Bounds& b = bounds[static_cast<size_t>(y * width + x)];
            for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    const Xrgb colour = ToXrgb(
                        frame.PixelColour(static_cast<unsigned>(nx), static_cast<unsigned>(ny)));
                    for (int ch = 0; ch < 3; ++ch) {
                        b.low[ch] = std::min(b.low[ch], Channel(colour, ch));
                        b.high[ch] = std::max(b.high[ch], Channel(colour, ch));
                    }
                }
            }
        }
    }
    return bounds;
}

// Every output pixel mixes only source pixels next to the one under its
// centre, so each channel lies between the least and the greatest of that
// neighbourhood; exact multiples mix nothing at all (tested above).
TEST(SharpBilinear, PixelsMixOnlyTheirNeighbourhood)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(Describe(c));
        const ScalePlan plan = PlanScale(c.picture, c.window);
        const emulator::Frame frame = RandomPicture(c.picture, 2);
        const std::vector<Bounds> bounds = NeighbourhoodBounds(frame);
        SharpBilinear scaler;
        scaler.Prepare(c.picture, plan);
        const Drawn drawn = Draw(scaler, frame);
        int strays = 0;
        for (unsigned y = 0; y < drawn.size.height; ++y) {
            const unsigned sy = Under(y, drawn.size.height, c.picture.height);
            for (unsigned x = 0; x < drawn.size.width; ++x) {
                const unsigned sx = Under(x, drawn.size.width, c.picture.width);
                const Bounds& b = bounds[size_t{sy} * c.picture.width + sx];
                const Xrgb shown = drawn.At(x, y);
                for (int ch = 0; ch < 3; ++ch) {
                    const unsigned value = Channel(shown, ch);
                    strays += value < b.low[ch] || value > b.high[ch] ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(strays, 0) << "channels outside their neighbourhood";
    }
}

// Black and white columns one pixel wide, stretched by a whole number and
// a bit: each block stays pure, with at most two mixed pixels at each edge
// (a plain linear stretch smears an edge over the whole scale).
TEST(SharpBilinear, EdgesStaySharp)
{
    const Size picture{64, 48};
    for (const unsigned width : {100u, 150u, 307u, 320u, 333u, 640u}) {
        SCOPED_TRACE(width);
        const ScalePlan plan = PlanScale(picture, {width, width * 3 / 4});
        emulator::Frame frame = RandomPicture(picture, 3);
        frame.colours[0] = {0, 0, 0};
        frame.colours[1] = {255, 255, 255};
        for (size_t i = 0; i < frame.pixels.size(); ++i) {
            frame.pixels[i] = static_cast<uint8_t>(i % 2);
        }
        SharpBilinear scaler;
        scaler.Prepare(picture, plan);
        const Drawn drawn = Draw(scaler, frame);
        const unsigned factor = plan.prescaled.width / picture.width;
        unsigned mixed = 0;
        unsigned pure = 0;
        for (unsigned x = 0; x < drawn.size.width; ++x) {
            const Xrgb shown = drawn.At(x, 0);
            ASSERT_EQ(drawn.At(x, drawn.size.height - 1), shown) << "column " << x;
            const bool is_pure = shown == 0 || shown == 0xffffff;
            mixed += is_pure ? 0 : 1;
            pure += is_pure ? 1 : 0;
        }
        EXPECT_LE(mixed, 2 * (picture.width - 1));
        // Each source pixel keeps at least its whole-number block less one.
        EXPECT_GE(pure, (factor - 1) * picture.width);
    }
}

TEST(SharpBilinear, BlendRoundsAndKeepsItsEnds)
{
    EXPECT_EQ(Blend(0x000000, 0xffffff, 0), 0x000000u);
    EXPECT_EQ(Blend(0x000000, 0xffffff, 128), 0x808080u);
    EXPECT_EQ(Blend(0x10ff00, 0x30ff00, 64), 0x18ff00u);
    EXPECT_EQ(Blend(0xff0000, 0x0000ff, 255), 0x0100feu);
    EXPECT_EQ(Blend(0x123456, 0x123456, 77), 0x123456u);
}

TEST(SharpBilinear, RefusesAFrameOfAnotherSize)
{
    SharpBilinear scaler;
    scaler.Prepare({320, 200}, PlanScale({320, 200}, {640, 480}));
    std::vector<Xrgb> buffer(640 * 480);
    const emulator::Frame frame = RandomPicture({320, 240}, 4);
    EXPECT_FALSE(scaler.Draw(frame, reinterpret_cast<std::byte*>(buffer.data()), 640 * 4));
}

// Drawn over the last picture, a picture that differs in a few pixels or in
// a colour leaves the output as a fresh drawing of it would, and reports
// the part it rewrote: exactly the blocks of the pixels that differ.
TEST(SharpBilinear, RedrawsOnlyWhatChangedAndEndsAsAFreshDrawing)
{
    const Size picture{40, 30};
    const ScalePlan plan{{0, 0, 80, 90}, {80, 90}, false}; // blocks of 2 x 3
    const Rect everything{0, 0, plan.target.width, plan.target.height};
    emulator::Frame before = RandomPicture(picture, 3);
    std::replace(before.pixels.begin(), before.pixels.end(), uint8_t{7}, uint8_t{8});
    struct Change
    {
        const char* what;
        std::function<void(emulator::Frame&)> make;
        Rect rewritten;
    };
    const Change changes[] = {
        {"nothing", [](emulator::Frame&) {}, {}},
        {"two pixels",
         [](emulator::Frame& frame) {
             frame.pixels[5 * 40 + 3] ^= 1;
             frame.pixels[9 * 40 + 30] ^= 1;
         },
         {3 * 2, 5 * 3, 28 * 2, 5 * 3}},
        {"a colour no pixel shows",
         [](emulator::Frame& frame) {
             frame.colours[7] = {1, 2, 3};
         },
         {}},
        {"a colour one pixel shows",
         [](emulator::Frame& frame) {
             frame.pixels[12 * 40 + 20] = 7;
             frame.colours[7] = {1, 2, 3};
         },
         {20 * 2, 12 * 3, 2, 3}},
    };
    const size_t stride = plan.target.width;
    const auto pitch = static_cast<ptrdiff_t>(stride * sizeof(Xrgb));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        emulator::Frame after = before;
        change.make(after);
        SharpBilinear reused;
        reused.Prepare(picture, plan);
        std::vector<Xrgb> buffer(stride * plan.target.height);
        EXPECT_TRUE(reused.Draw(before, reinterpret_cast<std::byte*>(buffer.data()), pitch));
        EXPECT_EQ(reused.Changed(), everything);
        EXPECT_TRUE(reused.Draw(after, reinterpret_cast<std::byte*>(buffer.data()), pitch));
        EXPECT_EQ(reused.Changed(), change.rewritten);
        SharpBilinear fresh;
        fresh.Prepare(picture, plan);
        EXPECT_EQ(buffer, Draw(fresh, after).pixels);
        // Forgotten, the output is drawn whole again.
        reused.Forget();
        EXPECT_TRUE(reused.Draw(after, reinterpret_cast<std::byte*>(buffer.data()), pitch));
        EXPECT_EQ(reused.Changed(), everything);
    }
}

} // namespace
} // namespace presentation
