// The colours sent to the video encoder: BT.601 Y'CbCr in limited range,
// against the published 8-bit values of the 100 % colour bars.
#include "recorder/video_colours.hpp"

#include <gtest/gtest.h>

namespace {

using emulator::Rgb;
using recorder::Ycbcr;

struct Bar
{
    const char* name;
    Rgb colour;
    Ycbcr expected;
};

TEST(VideoColours, TheColourBarsHaveTheirPublishedValues)
{
    const Bar bars[] = {
        {"white", {255, 255, 255}, {235, 128, 128}}, {"yellow", {255, 255, 0}, {210, 16, 146}},
        {"cyan", {0, 255, 255}, {170, 166, 16}},     {"green", {0, 255, 0}, {145, 54, 34}},
        {"magenta", {255, 0, 255}, {106, 202, 222}}, {"red", {255, 0, 0}, {81, 90, 240}},
        {"blue", {0, 0, 255}, {41, 240, 110}},       {"black", {0, 0, 0}, {16, 128, 128}},
    };
    for (const Bar& bar : bars) {
        const Ycbcr got = recorder::Rec601(bar.colour);
        EXPECT_EQ(got, bar.expected) << bar.name << ": " << int{got.luma} << " "
                                     << int{got.blue_difference} << " " << int{got.red_difference};
    }
}

// Three planes, each in the picture's pixel order.
TEST(VideoColours, PlanesFollowThePixels)
{
    emulator::Frame picture;
    picture.width = 3;
    picture.height = 1;
    picture.pixels = {2, 0, 2};
    picture.colours[0] = {0, 0, 0};
    picture.colours[2] = {255, 0, 0};
    std::vector<uint8_t> planes;
    recorder::PlanarYcbcr(picture, planes);
    const std::vector<uint8_t> expected{81, 16, 81, 90, 128, 90, 240, 128, 240};
    EXPECT_EQ(planes, expected);
}

} // namespace
