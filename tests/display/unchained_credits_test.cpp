// InitUnchainedMode, ClearAllPlanes and ShowCredits on the emulated PC.
#include "display/display.hpp"
#include "display/pc.hpp"
#include "display/vga_registers.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace {

using emulator::Access;
using runs::VirtualPc;
using Kind = emulator::Access::Kind;

// Runs a hook after every BIOS mode set, so that a test can leave the
// registers in a state the BIOS would not.
class HookScreen : public emulator::Screen
{
  public:
    // The hook is kept by reference, so a test can fill it in after the machine is built. The
    // function must outlive the screen.
    explicit HookScreen(std::function<void()>& hook) : hook_(hook) {}
    void ModeSet(uint8_t, bool) override
    {
        // Calling an empty std::function throws, and the hook is empty until the test assigns it.
        if (hook_) {
            hook_();
        }
    }

  private:
    std::function<void()>& hook_;
};

// One register the mode switch changes, reached by index and data port. The value expected
// afterwards is (start & keep) | set: for the memory mode register started at 0x5A, 0x5A & 0xF7 is
// 0x52, and 0x52 | 0x04 is 0x56.
struct Register
{
    const char* name;
    uint16_t index_port;
    uint8_t index;
    uint8_t keep; // AND
    uint8_t set;  // OR
};

const Register Changed[] = {
    {"memory mode", vga::SequencerIndex, 0x04, 0xF7, 0x04},
    {"graphics mode", vga::GraphicsIndex, 0x05, 0xEF, 0x00},
    {"miscellaneous", vga::GraphicsIndex, 0x06, 0xFD, 0x00},
    {"underline location", vga::CrtcIndex, 0x14, 0xBF, 0x00},
    {"mode control", vga::CrtcIndex, 0x17, 0xFF, 0x40},
};

// The data port lies one above the index port. Reading leaves the index register pointing at r, so
// call this after the routine under test has run.
uint8_t ReadRegister(emulator::Vga& vga, const Register& r)
{
    vga.Out(r.index_port, r.index);
    return vga.In(static_cast<uint16_t>(r.index_port + 1));
}

class InitUnchainedModeTest : public ::testing::TestWithParam<unsigned>
{
};

// Word writes count too, since one can carry an index and its value together.
bool IsPortAccess(const Access& access)
{
    return access.kind == Kind::In || access.kind == Kind::Out || access.kind == Kind::OutWord;
}

TEST_P(InitUnchainedModeTest, ChangesOnlyItsBitsWithInterruptsOffAndTouchesNoMemory)
{
    const auto start = static_cast<uint8_t>(GetParam());
    constexpr uint8_t Kept = 0x5C;
    std::function<void()> hook;
    HookScreen screen(hook);
    VirtualPc::Setup setup;
    setup.screen = &screen;
    VirtualPc pc(setup);
    emulator::Machine& machine = pc.machine;
    emulator::Vga& vga = machine.Adapter();
    // Assigned only once the PC exists, so it first runs at the mode set inside InitUnchainedMode,
    // between the BIOS's settings and the routine's own changes. Everything it captures by
    // reference stays alive through that call.
    hook = [&] {
        for (const Register& r : Changed) {
            vga.Out(r.index_port, r.index);
            vga.Out(static_cast<uint16_t>(r.index_port + 1), start);
        }
        vga.Out(vga::SequencerIndex, vga::sequencer::MapMask);
        // A mask of 0x05 differs from the all-planes 0x0F, so a routine that enabled every plane
        // would be noticed.
        vga.Out(vga::SequencerData, 0x05);
        vga.memory.Fill(Kept);
    };

    emulator::AccessLog access_log;

    const std::vector<emulator::Access>& log = access_log.accesses;
    machine.SystemBus().Attach(access_log);
    InitUnchainedMode();
    // Detached before the checks, so the log's last entry is the routine's own last access.
    machine.SystemBus().Detach(access_log);

    EXPECT_EQ(machine.Bios().GetMode(), 0x13);
    for (const Register& r : Changed) {
        // Bits outside keep and set must come through as they were: mode control started at 0xA5
        // gives 0xA5 | 0x40 = 0xE5.
        const auto changed = static_cast<uint8_t>((start & r.keep) | r.set);
        EXPECT_EQ(ReadRegister(vga, r), changed) << r.name;
    }
    EXPECT_EQ(vga.sequencer.MapMask(), 0x05) << "the Map Mask is left alone";
    for (unsigned plane = 0; plane < 4; ++plane) {
        EXPECT_TRUE(std::all_of(vga.memory[plane].begin(), vga.memory[plane].end(),
                                [](uint8_t byte) { return byte == Kept; }))
            << "plane " << plane;
    }
    // Every register access after the mode set runs with interrupts off,
    // which are enabled again at the end.
    const auto mode_set = std::find_if(log.begin(), log.end(), [](const Access& access) {
        return access.kind == Kind::SetVideoMode;
    });
    ASSERT_NE(mode_set, log.end());
    EXPECT_EQ(mode_set->address, 0x13u);
    // Without this the loop below would pass on a log with no port access at all.
    ASSERT_GT(std::count_if(mode_set, log.end(), IsPortAccess), 0);
    for (auto access = mode_set + 1; access != log.end(); ++access) {
        if (IsPortAccess(*access)) {
            EXPECT_FALSE(access->interrupts_enabled) << "port " << access->address;
        }
    }
    EXPECT_EQ(log.back().kind, Kind::EnableInterrupts);
}

// Each bit of each register starts once set and once clear.
INSTANTIATE_TEST_SUITE_P(StartingValues, InitUnchainedModeTest,
                         ::testing::Values(0x00u, 0xFFu, 0x5Au, 0xA5u),
                         [](const ::testing::TestParamInfo<unsigned>& value) {
                             std::ostringstream name;
                             name << "Registers" << std::hex << std::uppercase << value.param;
                             return name.str();
                         });

TEST(SavedVideoMode, HoldsTheModeFoundAtStart)
{
    for (const uint8_t mode : {uint8_t{0x03}, uint8_t{0x13}, uint8_t{0x07}, uint8_t{0x01}}) {
        VirtualPc pc(VirtualPc::StartingIn(mode));
        // 0xEE is none of the modes tried, so neither an untouched variable nor the previous
        // turn's value can pass.
        SavedVideoMode = 0xEE;
        InitUnchainedMode();
        EXPECT_EQ(SavedVideoMode, mode);
        EXPECT_EQ(pc.machine.Bios().GetMode(), 0x13);
    }
}

// Starts each test in unchained mode on a fresh PC. The member pc_ must stay declared before
// machine_, which refers into it, and both exist before SetUp runs.
class UnchainedTest : public ::testing::Test
{
  protected:
    void SetUp() override { InitUnchainedMode(); }

    const emulator::Frame& Picture() { return pc_.ShownPicture(); }

    VirtualPc pc_;
    emulator::Machine& machine_ = pc_.machine;
};

TEST_F(UnchainedTest, ClearAllPlanesSetsTheMapMaskFirstAndSpares65532To65535)
{
    constexpr uint8_t Old = 0xAB;
    auto& vga = machine_.Adapter();
    vga.Out(vga::SequencerIndex, vga::sequencer::MapMask);
    // Only plane 0 is enabled at first, so a clear that skipped the Map Mask would leave Old in
    // planes 1 to 3.
    vga.Out(vga::SequencerData, 0x01);
    vga.memory.Fill(Old);

    emulator::AccessLog access_log;

    const std::vector<emulator::Access>& log = access_log.accesses;
    machine_.SystemBus().Attach(access_log);
    ClearAllPlanes();
    machine_.SystemBus().Detach(access_log);

    // The order is the point: the Map Mask, as one word with interrupts off,
    // before the first store; the stores with interrupts on.
    ASSERT_GT(log.size(), 3u);
    const std::vector<emulator::Access> map_mask_first = {
        {Kind::DisableInterrupts, 0, 0, false},
        {Kind::OutWord, 0x3C4, 0x0F02, false},
        {Kind::EnableInterrupts, 0, 0, true},
    };
    EXPECT_EQ(std::vector<emulator::Access>(log.begin(), log.begin() + 3), map_mask_first);
    for (size_t i = 3; i < log.size(); ++i) {
        ASSERT_TRUE(log[i].kind == Kind::StoreDword && log[i].interrupts_enabled)
            << "access " << i << " is not a store with interrupts on";
    }
    EXPECT_EQ(vga.sequencer.MapMask(), 0x0F);
    for (unsigned plane = 0; plane < 4; ++plane) {
        const auto& memory = vga.memory[plane];
        // 65532 bytes are 16383 doublewords of four; the last doubleword of each plane keeps its
        // old bytes, as checked next.
        for (unsigned offset = 0; offset < 65532; ++offset) {
            ASSERT_EQ(memory[offset], 0) << "plane " << plane << " offset " << offset;
        }
        for (unsigned offset = 65532; offset < 65536; ++offset) {
            EXPECT_EQ(memory[offset], Old) << "plane " << plane << " offset " << offset;
        }
    }
}

TEST_F(UnchainedTest, AfterTheClearEveryPixelIs0AndAByteFillsFourPixels)
{
    ClearAllPlanes();
    constexpr unsigned Row = 7;
    constexpr unsigned Column = 5;
    // A row of 320 pixels takes 80 bytes at four pixels each. Offset 7 * 80 + 5 = 565 therefore
    // covers pixels 20 to 23 of row 7, all four from one store because ClearAllPlanes left every
    // plane enabled.
    pc::StoreVideoByte(Row * 80 + Column, 0x2A);
    const emulator::Frame& picture = Picture();
    ASSERT_EQ(picture.kind, emulator::Frame::Kind::Graphics);
    ASSERT_EQ(picture.width, 320u);
    ASSERT_EQ(picture.height, 200u);
    for (unsigned y = 0; y < picture.height; ++y) {
        for (unsigned x = 0; x < picture.width; ++x) {
            const bool block = y == Row && x / 4 == Column;
            ASSERT_EQ(picture.Pixel(x, y), block ? 0x2A : 0) << "pixel " << x << ", " << y;
        }
    }
}

TEST(ShowCredits, PrintsTheLineOnAClearedTextScreen)
{
    // A mode other than the one ShowCredits sets.
    VirtualPc pc(VirtualPc::StartingIn(0x07));
    emulator::Machine& machine = pc.machine;
    // This puts 0x07 in SavedVideoMode, so the check for mode 0x03 would fail if ShowCredits went
    // back to the saved mode.
    InitUnchainedMode();
    ClearAllPlanes();
    machine.Adapter().memory.Fill(0x55); // a picture on the screen

    ShowCredits();

    EXPECT_EQ(pc.Console(), "\r\nCoded by TOBRIX ...\r\n");
    EXPECT_EQ(machine.Bios().GetMode(), 0x03);
    const emulator::Frame& screen = pc.ShownPicture();
    ASSERT_EQ(screen.kind, emulator::Frame::Kind::Text);
    ASSERT_EQ(screen.columns, 80u);
    ASSERT_EQ(screen.rows, 25u);
    const std::string credit = "Coded by TOBRIX ...";
    for (unsigned row = 0; row < screen.rows; ++row) {
        for (unsigned column = 0; column < screen.columns; ++column) {
            // The leading line break puts the text on row 1, and the closing one leaves the cursor
            // at the start of row 2. The column is tested against the length before it is used as
            // an index; every other cell must be a space.
            const char shown = row == 1 && column < credit.size() ? credit[column] : ' ';
            ASSERT_EQ(screen.Cell(row, column).character, static_cast<uint8_t>(shown))
                << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(screen.cursor_row, 2u);
    EXPECT_EQ(screen.cursor_column, 0u);
}

} // namespace
