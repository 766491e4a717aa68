// Erasing and drawing one frame: projection, clipping, depth shading, the
// remembered offsets and the order in which stars overwrite each other.
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"
#include "starfield/starfield.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

using namespace starfield;
using runs::VirtualPc;

namespace {

// Marks an offset DrawStars has not written. It is itself a screen position, 48879 being row 152,
// column 239, so no test may expect a star there.
constexpr uint16_t Untouched = 0xBEEF;

// A field where every star but the first few lies far off-screen at depth 1,
// in mode 13h with video memory cleared.
class StarfieldFrame : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Comes before the assignments below, which replace the stars and offsets it sets up. The
        // machine it needs is a member of the fixture and exists by now.
        InitStarfield();
        pc::BiosSetVideoMode(0x13);
        DriftOffset = 0;
        DepthOffset = 0;
        for (uint16_t i = 0; i < StarCount; ++i) {
            // These stay off-screen while DepthOffset is 0. At -18 their depth is 495 and 20000 /
            // 495 = 40 puts them at column 200, row 140, so tests that shift the depth should look
            // only at the stars they place.
            Stars[i] = {20000, 20000, 0};
            LastOffset[i] = Untouched;
        }
    }

    // z that gives depth d under the current DepthOffset.
    static int16_t ZForDepth(int d) { return static_cast<int16_t>((d - 1 - DepthOffset) & 511); }

    VirtualPc pc;
};

// A star, the depth it should end up at and the pixel expected. The row is ignored when the column
// is -1.
struct ProjectionCase
{
    int16_t x;
    int16_t y;
    int depth;
    int16_t depth_offset;
    int column; // -1: not drawn
    int row;
};

// Test names may hold only letters, digits and underscores, so a minus sign is spelled out: {-3,
// -3, 2, 0} gives XMinus3YMinus3Depth2Shift0. The expected pixel is left out, so two cases with
// the same input would clash.
std::string CaseName(const ProjectionCase& c)
{
    std::ostringstream name;
    // The braces widen the 16-bit fields to int, giving all four pairs one type, as the list
    // needs.
    for (const auto& [label, value] :
         {std::pair{"X", int{c.x}}, std::pair{"Y", int{c.y}}, std::pair{"Depth", c.depth},
          std::pair{"Shift", int{c.depth_offset}}}) {
        name << label << (value < 0 ? "Minus" : "") << (value < 0 ? -value : value);
    }
    return name.str();
}

// GoogleTest finds this by the argument's type and uses it in failure messages in place of the raw
// bytes.
void PrintTo(const ProjectionCase& c, std::ostream* out)
{
    *out << CaseName(c);
}

class Projection : public StarfieldFrame, public testing::WithParamInterface<ProjectionCase>
{
};

TEST_P(Projection, DividesByDepthTruncatingAndClipsAtTheEdges)
{
    const ProjectionCase& c = GetParam();
    // Set before ZForDepth, which reads it: depth 100 under a shift of 77 needs z = 22, and 22 +
    // 77 + 1 is 100 again.
    DepthOffset = c.depth_offset;
    Stars[0] = {c.x, c.y, ZForDepth(c.depth)};
    DrawStars();
    if (c.column < 0) {
        EXPECT_EQ(LastOffset[0], Untouched);
        return;
    }
    const auto offset = static_cast<uint16_t>(c.row * 320 + c.column);
    EXPECT_EQ(LastOffset[0], offset);
    // Depths below 8 have shade 0, the same as cleared memory, so for those cases the remembered
    // offset above is the real proof of drawing.
    EXPECT_EQ(pc.Chain4Byte(offset), (c.depth >> 3) & 63);
}

// Positions are x / depth + 160 and y / depth + 100. The pairs 318 and 320, 99 and 100, and -100
// and -101 sit either side of an edge. Truncation shows at depth 2: -1 gives 0 and -3 gives -1,
// where rounding down would give -1 and -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Projection,
    testing::Values(ProjectionCase{-320, 0, 2, 0, 0, 100}, ProjectionCase{318, 0, 2, 0, 319, 100},
                    ProjectionCase{320, 0, 2, 0, -1, 0}, ProjectionCase{-1, -1, 2, 0, 160, 100},
                    ProjectionCase{-3, -3, 2, 0, 159, 99}, ProjectionCase{0, 99, 1, 0, 160, 199},
                    ProjectionCase{0, 100, 1, 0, -1, 0}, ProjectionCase{0, -100, 1, 0, 160, 0},
                    ProjectionCase{0, -101, 1, 0, -1, 0},
                    ProjectionCase{-32768, 0, 512, 0, 96, 100},
                    ProjectionCase{1000, 1000, 100, 77, 170, 110},
                    ProjectionCase{5000, 0, 8, -18, -1, 0}),
    [](const auto& test) { return CaseName(test.param); });

TEST_F(StarfieldFrame, DepthWrapsByMaskingAndShadesByItsTopBits)
{
    DepthOffset = -18;
    Stars[0] = {0, 0, 0}; // (0 - 18) & 511 = 494: d = 495
    DrawStars();
    EXPECT_EQ(pc.Chain4Byte(LastOffset[0]), 495 >> 3);

    DepthOffset = 0;
    Stars[0] = {320, 0, 511}; // d = 512: written as 0
    // A nonzero byte goes in first, since in cleared memory a written 0 would look the same as no
    // write.
    pc::StoreVideoByte(100 * 320 + 160, 9);
    DrawStars();
    EXPECT_EQ(LastOffset[0], 100 * 320 + 160);
    EXPECT_EQ(pc.Chain4Byte(100 * 320 + 160), 0);
}

TEST_F(StarfieldFrame, TheLaterStarOnAPixelSetsItsByteEvenWhenThatIsZero)
{
    // Shade 12, from 100 >> 3. If the later star skipped its zero, this value would remain.
    Stars[0] = {0, 0, ZForDepth(100)};
    Stars[1] = {0, 0, ZForDepth(3)}; // same pixel, shade 0
    DrawStars();
    EXPECT_EQ(LastOffset[0], LastOffset[1]);
    EXPECT_EQ(pc.Chain4Byte(LastOffset[0]), 0);
}

TEST_F(StarfieldFrame, AStarOffScreenKeepsItsLastOffsetWhichIsErasedEveryFrame)
{
    Stars[0] = {0, 0, ZForDepth(100)};
    DrawStars();
    const uint16_t drawn_at = LastOffset[0];
    ASSERT_NE(pc.Chain4Byte(drawn_at), 0);

    DriftOffset = 30000; // pushes the star off the screen
    // The second round shows that the old offset is erased again although nothing was drawn there
    // in between.
    for (int frame = 0; frame < 2; ++frame) {
        pc::StoreVideoByte(drawn_at, 5);
        EraseStars();
        EXPECT_EQ(pc.Chain4Byte(drawn_at), 0);
        DrawStars();
        EXPECT_EQ(LastOffset[0], drawn_at);
    }
}

// Uses no fixture, because that would overwrite the zero offsets InitStarfield leaves and which
// this test is about.
TEST(FirstFrame, ErasesOnlyOffset0ThenDrawsWithZeroOffsets)
{
    VirtualPc pc;
    InitStarfield();
    EnterGreyMode();
    constexpr unsigned Mode13hBytes = 320 * 200;
    for (unsigned offset = 0; offset < Mode13hBytes; ++offset) {
        pc::StoreVideoByte(static_cast<uint16_t>(offset), 7);
    }
    EraseStars();
    EXPECT_EQ(pc.Chain4Byte(0), 0);
    for (unsigned offset = 1; offset < Mode13hBytes; ++offset) {
        ASSERT_EQ(pc.Chain4Byte(static_cast<uint16_t>(offset)), 7) << "offset " << offset;
    }
    EXPECT_EQ(DriftOffset, 0);
    EXPECT_EQ(DepthOffset, 0);
}

TEST(Stars, LieInTheirRangesAndDifferWithTheTimeOfDay)
{
    VirtualPc::Setup morning;
    morning.time_of_day = pc::TimeOfDay{9, 30, 0, 0};
    VirtualPc pc(std::move(morning));
    ScatterStars();
    int16_t smallest = 0;
    int16_t largest = 0;
    for (const Star& star : Stars) {
        ASSERT_LE(star.x, 32766);
        ASSERT_LE(star.y, 32766);
        ASSERT_GE(star.z, 0);
        ASSERT_LE(star.z, 511);
        smallest = std::min(smallest, star.x);
        largest = std::max(largest, star.x);
    }
    EXPECT_LT(smallest, -32000);
    EXPECT_GT(largest, 32000);
    // A copy, since the second scatter overwrites the global Stars.
    const Star first = Stars[0];

    VirtualPc::Setup evening;
    evening.time_of_day = pc::TimeOfDay{21, 30, 0, 0};
    VirtualPc later(std::move(evening));
    ScatterStars();
    EXPECT_FALSE(Stars[0].x == first.x && Stars[0].y == first.y);
}

TEST(EnterGreyMode, SavesTheModeSetsMode13hAndLoadsTheGreyRamp)
{
    // A starting mode other than 13h, so that the saved mode cannot be mistaken for the new one.
    VirtualPc pc(VirtualPc::StartingIn(0x5A));
    EnterGreyMode();
    EXPECT_EQ(PreviousVideoMode, 0x5A);
    EXPECT_EQ(pc::BiosGetVideoMode(), 0x13);
    // Entry i of the ramp holds 64 - i, so small nonzero shades, the near stars, are brightest.
    // The DAC shows six bits, and 64 & 63 is 0, which makes entry 0 black.
    const auto& entries = pc.machine.Adapter().dac.Entries();
    EXPECT_EQ(entries[0].red, 64) << "written as 64, shown as black";
    EXPECT_EQ(entries[1].green, 63);
    EXPECT_EQ(entries[63].blue, 1);
    EXPECT_EQ(entries[64].red, 63) << "entries past the ramp keep the BIOS default (63, 31, 31)";
    EXPECT_EQ(entries[64].green, 31);
    const auto& colours = pc.ShownPicture().colours;
    EXPECT_EQ(colours[0], (emulator::Rgb{0, 0, 0}));
    EXPECT_EQ(colours[1], (emulator::Rgb{255, 255, 255}));
}

} // namespace
