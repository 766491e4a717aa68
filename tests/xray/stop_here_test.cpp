// A click on a byte of the X-ray arms the next store to that byte, at the
// CPU offset the adapter's documented addressing gives: chain 4 (mode 13h)
// passes the offset through and its two low bits pick the plane, so plane p
// address a (a multiple of 4) is offset a + p; odd/even lets the lowest bit
// pick the plane pair, so plane p address a (even) is offset a + (p & 1);
// planar reaches address a of every plane at offset a.
#include "tests/support/xray_run.hpp"
#include "xray/stop_here.hpp"
#include "xray/xray_composer.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using emulator::CpuMapping;
using emulator::HoldCondition;
using emulator::PlaneByte;

struct Reach
{
    CpuMapping mapping;
    unsigned plane;
    uint16_t address;
    std::optional<uint16_t> offset;
};

TEST(StopHere, FindsTheOffsetThatReachesAPlaneByte)
{
    const Reach cases[] = {
        {CpuMapping::Chain4, 0, 0x0000, 0x0000},
        {CpuMapping::Chain4, 3, 0x0000, 0x0003},
        {CpuMapping::Chain4, 2, 0x1F40, 0x1F42},
        {CpuMapping::Chain4, 1, 0xFFFC, 0xFFFD},
        // Chain 4 never stores to an address that is not a multiple of 4.
        {CpuMapping::Chain4, 0, 0x0001, std::nullopt},
        {CpuMapping::Chain4, 3, 0x1F42, std::nullopt},
        {CpuMapping::OddEven, 0, 0x0100, 0x0100},
        {CpuMapping::OddEven, 3, 0x0100, 0x0101},
        {CpuMapping::OddEven, 2, 0x0101, std::nullopt},
        {CpuMapping::Planar, 0, 0x1234, 0x1234},
        {CpuMapping::Planar, 3, 0xFFFF, 0xFFFF},
    };
    for (const Reach& reach : cases) {
        EXPECT_EQ(xray::StoreOffsetReaching(PlaneByte{reach.plane, reach.address}, reach.mapping),
                  reach.offset)
            << "plane " << reach.plane << " address " << reach.address << " mapping "
            << static_cast<int>(reach.mapping);
    }
}

std::optional<HoldCondition> StoreAt(uint16_t offset)
{
    return HoldCondition{.kind = HoldCondition::Kind::Store, .offset = offset};
}

// A pixel of the picture, and a byte of each plane panel, in a whole run's
// picture: mode 13h row y is offset y * 320 (each plane byte column c of
// it at address y * 320 + 4c), the unchained mode's y * 80 (column c at
// address y * 80 + c).
TEST(StopHere, AClickOnThePictureOrAPlaneArmsTheStoreThatReachesIt)
{
    const pc::TimeOfDay noon{12, 0, 0, 0};
    const presentation::Point picture{xray::PicturePanel.x + 10, xray::PicturePanel.y + 20};
    // Plane 2, byte 5 of row 7.
    const unsigned across = 2 * (xray::PlaneColumns + xray::PlaneGap) + 5;
    const presentation::Point plane{xray::PlanesPanel.x + across, xray::PlanesPanel.y + 7};
    const presentation::Point written{xray::WrittenPanel.x + across, xray::WrittenPanel.y + 7};

    const auto starfield =
        testing_support::CaptureXray(runs::Program::Starfield, 200, noon, false).kept;
    const emulator::AdapterView chained = starfield.View();
    EXPECT_EQ(xray::StopHere(chained, picture), StoreAt(20 * 320 + 10));
    EXPECT_EQ(xray::StopHere(chained, plane), StoreAt(7 * 320 + 4 * 5 + 2));
    EXPECT_EQ(xray::StopHere(chained, written), StoreAt(7 * 320 + 4 * 5 + 2));

    const auto plasma = testing_support::CaptureXray(runs::Program::Plasma, 200, noon, false).kept;
    const emulator::AdapterView unchained = plasma.View();
    EXPECT_EQ(xray::StopHere(unchained, picture), StoreAt(20 * 80 + 10 / 4));
    EXPECT_EQ(xray::StopHere(unchained, plane), StoreAt(7 * 80 + 5));

    // The palette, the strip, the gap between two planes: no byte there.
    EXPECT_EQ(xray::StopHere(chained, {xray::PalettePanel.x + 1, xray::PalettePanel.y + 1}),
              std::nullopt);
    EXPECT_EQ(xray::StopHere(chained, {xray::BeamPanel.x + 1, xray::BeamPanel.y + 1}),
              std::nullopt);
    EXPECT_EQ(xray::StopHere(chained, {xray::PlanesPanel.x + xray::PlaneColumns, plane.y}),
              std::nullopt);
}

} // namespace
