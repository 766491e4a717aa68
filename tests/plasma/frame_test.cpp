// Plasma frames as the emulated adapter holds and shows them.
#include "display/display.hpp"
#include "plasma/plasma.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using emulator::Access;

// Draws plasma frames on an emulated PC and checks them in the adapter's memory, in the picture
// scanned out and in the log of bus accesses. The fixture sets the unchained mode and initialises
// the plasma before each test, so every test starts from the same phases. A frame takes the first
// 16,000 bytes of a plane, and the tests expect all four planes to hold the same bytes.
constexpr unsigned FrameBytes = plasma::RowBytes * plasma::Rows;
using FrameImage = std::array<uint8_t, FrameBytes>;

class PlasmaFrameTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        InitUnchainedMode();
        plasma::InitPlasma();
    }

    // Draws frame n of a run: the phases advanced n times from set-up.
    void DrawFrame(unsigned n)
    {
        // Advances from the phases as they stand, so n is the frame's number only on the first
        // call after set-up.
        for (unsigned i = 0; i < n; ++i) {
            plasma::AdvancePlasmaPhases();
        }
        plasma::RenderPlasmaFrame();
    }

    // Lets the beam scan the whole frame after the last store.
    const emulator::Frame& Picture() { return pc_.ShownPicture(); }

    FrameImage Plane(unsigned plane)
    {
        const auto& memory = machine_.Adapter().memory[plane];
        FrameImage image;
        // Copies the bytes out, so an image kept by a test is not changed by later frames.
        std::copy(memory.begin(), memory.begin() + FrameBytes, image.begin());
        return image;
    }

    // Must be declared before `machine_`, which is bound to a part of it: members are initialised
    // in order of declaration.
    runs::VirtualPc pc_;
    emulator::Machine& machine_ = pc_.machine;
};

struct FrameCase
{
    unsigned frame;
    uint16_t offset;
    std::vector<uint8_t> bytes;
};

// GoogleTest finds this by its name and the argument's type, and uses it to describe the case in
// failure messages.
void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << "frame " << c.frame << " offset " << c.offset;
}

class PlasmaFrameBytes : public PlasmaFrameTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(PlasmaFrameBytes, ReachEveryPlaneAndShowAsFourPixels)
{
    const FrameCase& c = GetParam();
    DrawFrame(c.frame);
    const emulator::Frame& picture = Picture();
    ASSERT_EQ(picture.kind, emulator::Frame::Kind::Graphics);
    ASSERT_EQ(picture.width, 320u);
    ASSERT_EQ(picture.height, 200u);
    for (unsigned i = 0; i < c.bytes.size(); ++i) {
        // Offset 15996 is row 199, column 76, so its four planes supply pixels 304 to 307 of the
        // last row.
        const unsigned offset = c.offset + i;
        const unsigned row = offset / plasma::RowBytes;
        const unsigned column = offset % plasma::RowBytes;
        for (unsigned plane = 0; plane < 4; ++plane) {
            EXPECT_EQ(machine_.Adapter().memory[plane][offset], c.bytes[i])
                << "offset " << offset << " plane " << plane;
            EXPECT_EQ(picture.Pixel(4 * column + plane, row), c.bytes[i])
                << "offset " << offset << " pixel " << 4 * column + plane;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    KnownOffsets, PlasmaFrameBytes,
    ::testing::Values(FrameCase{0, 0, {161, 162, 164, 165, 166, 167, 168, 169}},
                      FrameCase{0, 80, {165, 165, 166, 168}}, FrameCase{0, 15920, {96, 96, 95, 95}},
                      FrameCase{0, 15996, {171, 174, 175, 179}},
                      FrameCase{1, 0, {159, 160, 161, 163}}, FrameCase{1500, 0, {18, 18, 19, 19}}),
    [](const auto& test) {
        // Test names may hold only letters, digits and underscores, hence "Frame0Offset15920" with
        // no separators.
        return "Frame" + std::to_string(test.param.frame) + "Offset" +
               std::to_string(test.param.offset);
    });

TEST_F(PlasmaFrameTest, WritesEveryOffsetFrom0To15999AndNothingElse)
{
    // No frame holds a byte from 29 to 65: one of them marks what the frame
    // leaves alone.
    constexpr uint8_t Untouched = 40;
    machine_.Adapter().memory.Fill(Untouched);
    emulator::AccessLog access_log;
    const std::vector<emulator::Access>& log = access_log.accesses;
    // Attached only around the drawing, so that no access from set-up is counted.
    machine_.SystemBus().Attach(access_log);
    plasma::RenderPlasmaFrame();
    machine_.SystemBus().Detach(access_log);
    for (unsigned plane = 0; plane < 4; ++plane) {
        const auto& memory = machine_.Adapter().memory[plane];
        for (unsigned offset = 0; offset < memory.size(); ++offset) {
            // Works both ways: below FrameBytes no marker may be left, and from there on every
            // byte must still be one.
            ASSERT_EQ(memory[offset] == Untouched, offset >= FrameBytes)
                << "plane " << plane << " offset " << offset;
        }
    }
    // Bytes go out in pairs: one 16-bit store for each two.
    EXPECT_TRUE(std::all_of(log.begin(), log.end(), [](const Access& access) {
        return access.kind == Access::Kind::StoreWord;
    }));
    // 8000 stores of two bytes are just enough for 16,000 offsets, so with all of them written
    // none is written twice.
    EXPECT_EQ(log.size(), FrameBytes / 2);
}

TEST_F(PlasmaFrameTest, RepeatsEvery256FramesAndNeverUses29To65)
{
    std::vector<FrameImage> frames;
    // Draws 257 frames, one more than the period, so that the last can be compared with the first.
    for (unsigned n = 0; n <= 256; ++n) {
        plasma::PlasmaFrame();
        frames.push_back(Plane(0));
    }
    for (unsigned plane = 1; plane < 4; ++plane) {
        EXPECT_EQ(Plane(plane), frames.back()) << "plane " << plane;
    }
    EXPECT_EQ(frames[256], frames[0]);
    // Leaves out the last frame, which repeats the first. That the other 256 all differ shows that
    // the period is no shorter.
    const std::set<FrameImage> distinct(frames.begin(), frames.end() - 1);
    EXPECT_EQ(distinct.size(), 256u);
    for (unsigned n = 0; n < frames.size(); ++n) {
        for (unsigned offset = 0; offset < FrameBytes; ++offset) {
            const uint8_t value = frames[n][offset];
            ASSERT_FALSE(value >= 29 && value <= 65) << "frame " << n << " offset " << offset;
        }
    }
}

} // namespace
