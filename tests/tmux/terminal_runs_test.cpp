// Whole runs of the programs in a tmux pane: the picture drawn in the
// terminal, the screen they leave, and Ctrl-C in the middle of a run.
#include "emulator/frame.hpp"
#include "tests/screens/terminal_model.hpp"
#include "tests/tmux/tmux_pane.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <thread>

namespace terminal_test {
namespace {

using namespace std::chrono_literals;

constexpr unsigned Columns = 160;
constexpr unsigned Rows = 50;
// The 4:3 picture in 160 x 50 cells: 133 columns from column 13, all rows.
constexpr unsigned PictureLeft = 13;
constexpr unsigned PictureRight = PictureLeft + 133;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Black256 = 16;

uint32_t Shown(uint8_t red, uint8_t green, uint8_t blue)
{
    using emulator::Expand6To8;
    const auto level = [](uint8_t component) { return Expand6To8(component & 0x3F); };
    return uint32_t{level(red)} << 16 | uint32_t{level(green)} << 8 | level(blue);
}

// The plasma's palette as the adapter shows it.
std::set<uint32_t> PlasmaColours()
{
    std::set<uint32_t> colours;
    for (unsigned i = 0; i < 256; ++i) {
        const auto byte = [](unsigned value) { return static_cast<uint8_t>(value % 256); };
        if (i <= 127) {
            colours.insert(Shown(0, 0, byte(250 - 2 * i + 256)));
        } else if (i <= 191) {
            colours.insert(Shown(byte(3 * (i - 128)), 0, 250));
        } else {
            colours.insert(Shown(byte(384 - i), 0, byte(442 - i)));
        }
    }
    return colours;
}

bool IsGreyRampLevel(uint32_t colour)
{
    for (uint8_t level = 0; level < 64; ++level) {
        if (colour == Shown(level, level, level)) {
            return true;
        }
    }
    return false;
}

TerminalModel Read(TmuxPane& pane, unsigned columns, unsigned rows)
{
    TerminalModel model(columns, rows);
    model.Feed(pane.Capture());
    return model;
}

// Each pixel of the cells in [first_row, end_row) x [first_column, end_column).
template <typename Check>
void ForEachPixel(const TerminalModel& model, unsigned first_column, unsigned end_column,
                  unsigned first_row, unsigned end_row, Check check)
{
    for (unsigned row = first_row; row < end_row; ++row) {
        for (unsigned column = first_column; column < end_column; ++column) {
            check(model.At(column, row).Top(), column, 2 * row);
            check(model.At(column, row).Bottom(), column, 2 * row + 1);
        }
    }
}

class TerminalRun : public ::testing::Test
{
  protected:
    void Start(TmuxPane& pane, const std::string& program)
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        status_file_ = ::testing::TempDir() + "terminal_status_" + name;
        std::remove(status_file_.c_str());
        pane.Type(program + "; echo $? > " + status_file_);
        ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, 10s))
            << "the program never entered graphics";
    }
    std::string WaitForStatus(std::chrono::seconds limit)
    {
        std::string status;
        TmuxPane::WaitUntil(
            [&] {
                std::ifstream file(status_file_);
                return static_cast<bool>(std::getline(file, status));
            },
            limit);
        return status;
    }
    // Nothing of the run stays in the temporary folder.
    void TearDown() override
    {
        if (!status_file_.empty()) {
            std::remove(status_file_.c_str());
        }
    }
    static void ExpectUsableTerminal(TmuxPane& pane)
    {
        EXPECT_EQ(pane.Query("#{alternate_on}"), "0");
        EXPECT_EQ(pane.Query("#{cursor_flag}"), "1");
    }

    std::string status_file_;
};

TEST_F(TerminalRun, StarfieldDrawsGreyStarsOnBlackFollowsAResizeAndLeavesAClearedScreen)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, STARFIELD_PATH);
    std::this_thread::sleep_for(2s);

    const TerminalModel frame = Read(pane, Columns, Rows);
    unsigned black = 0;
    unsigned grey = 0;
    ForEachPixel(frame, 0, Columns, 0, Rows, [&](uint32_t colour, unsigned x, unsigned y) {
        if (colour == Black) {
            ++black;
        } else if (x >= PictureLeft && x < PictureRight && IsGreyRampLevel(colour)) {
            ++grey;
        } else {
            ADD_FAILURE() << "colour " << std::hex << colour << std::dec << " at " << x << "," << y;
        }
    });
    EXPECT_GT(grey, 20u);
    EXPECT_GT(black, 9 * Columns * Rows * 2 / 10);

    // 120 x 50: 120 x 90 pixels from pixel row 5, black above and below.
    pane.Resize(120, Rows);
    std::this_thread::sleep_for(1s);
    const TerminalModel resized = Read(pane, 120, Rows);
    unsigned grey_inside = 0;
    ForEachPixel(resized, 0, 120, 0, Rows, [&](uint32_t colour, unsigned x, unsigned y) {
        if (y < 5 || y >= 95) {
            EXPECT_EQ(colour, Black) << x << "," << y;
        } else {
            grey_inside += IsGreyRampLevel(colour) && colour != Black;
        }
    });
    EXPECT_GT(grey_inside, 20u);

    EXPECT_EQ(WaitForStatus(20s), "0");
    TmuxPane::WaitUntil([&] { return Read(pane, 120, Rows).RowText(0) == "$"; }, 2s);
    const TerminalModel after = Read(pane, 120, Rows);
    EXPECT_EQ(after.RowText(0), "$");
    for (unsigned row = 1; row < Rows; ++row) {
        EXPECT_EQ(after.RowText(row), "") << "row " << row;
    }
    ExpectUsableTerminal(pane);
}

#ifdef PLASMA_PATH
TEST_F(TerminalRun, PlasmaDrawsItsBlueAndRedPaletteThenLeavesTheCreditLine)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, PLASMA_PATH);
    std::this_thread::sleep_for(3s);

    const std::set<uint32_t> palette = PlasmaColours();
    const TerminalModel frame = Read(pane, Columns, Rows);
    std::set<uint32_t> seen;
    ForEachPixel(frame, PictureLeft, PictureRight, 0, Rows,
                 [&](uint32_t colour, unsigned x, unsigned y) {
                     EXPECT_TRUE(palette.count(colour))
                         << std::hex << colour << std::dec << " at " << x << "," << y;
                     seen.insert(colour);
                 });
    ForEachPixel(frame, 0, PictureLeft, 0, Rows,
                 [&](uint32_t colour, unsigned, unsigned) { EXPECT_EQ(colour, Black); });
    const auto red = [](uint32_t colour) { return colour >> 16; };
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](uint32_t c) { return red(c) > 0; }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [&](uint32_t c) { return red(c) == 0 && (c & 0xFF) > 0; }));

    EXPECT_EQ(WaitForStatus(60s), "0");
    TmuxPane::WaitUntil([&] { return Read(pane, Columns, Rows).RowText(2) == "$"; }, 2s);
    const TerminalModel after = Read(pane, Columns, Rows);
    EXPECT_EQ(after.RowText(0), "");
    EXPECT_EQ(after.RowText(1), "Coded by TOBRIX ...");
    EXPECT_EQ(after.RowText(2), "$");
    ExpectUsableTerminal(pane);
}
#endif

// Ctrl-C a second into the run, on a terminal without 24-bit colour.
class InterruptedRun : public TerminalRun, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(InterruptedRun, EndsWith130AndGivesTheTerminalBack)
{
    TmuxPane pane(Columns, Rows, false);
    Start(pane, GetParam());
    std::this_thread::sleep_for(1500ms);

    const TerminalModel frame = Read(pane, Columns, Rows);
    std::set<uint32_t> seen;
    ForEachPixel(frame, 0, Columns, 0, Rows, [&](uint32_t colour, unsigned, unsigned) {
        EXPECT_LT(colour, 256u) << "not a 256-colour palette index";
        seen.insert(colour);
    });
    EXPECT_TRUE(seen.count(Black256));
    EXPECT_GT(seen.size(), 1u);

    pane.Key("C-c");
    EXPECT_EQ(WaitForStatus(5s), "130");
    ExpectUsableTerminal(pane);
    // Typed text is echoed again and prints without colours.
    pane.Type("printf 'usable%s\\n' -terminal");
    ASSERT_TRUE(TmuxPane::WaitUntil(
        [&] { return pane.Capture().find("\nusable-terminal") != std::string::npos; }, 5s));
    const std::string capture = pane.Capture();
    EXPECT_NE(capture.find("$ printf"), std::string::npos) << capture;
    EXPECT_NE(capture.find("\nusable-terminal\n"), std::string::npos) << capture;
    EXPECT_EQ(capture.find("\x1b["), std::string::npos) << capture;
}

// Cases named by the program, not by where the build put it.
std::string ProgramName(const ::testing::TestParamInfo<const char*>& param)
{
    const std::string path = param.param;
    return path.substr(path.find_last_of('/') + 1);
}

#ifdef PLASMA_PATH
INSTANTIATE_TEST_SUITE_P(Programs, InterruptedRun, ::testing::Values(STARFIELD_PATH, PLASMA_PATH),
                         ProgramName);
#else
INSTANTIATE_TEST_SUITE_P(Programs, InterruptedRun, ::testing::Values(STARFIELD_PATH), ProgramName);
#endif

} // namespace
} // namespace terminal_test
