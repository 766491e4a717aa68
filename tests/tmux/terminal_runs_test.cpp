// Whole runs of the programs in a tmux pane: the picture drawn in the
// terminal, the screen they leave, and Ctrl-C in the middle of a run.
#include "tests/tmux/terminal_run.hpp"

#include <set>
#include <thread>

namespace terminal_test {
namespace {

using namespace std::chrono_literals;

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

// The user's screen before the run: a command and its output.
void TypeEarlierCommand(TmuxPane& pane)
{
    pane.Type("echo earlier-$((6*7))");
    ASSERT_TRUE(TmuxPane::WaitUntil(
        [&] { return pane.Capture().find("\nearlier-42\n$") != std::string::npos; }, 5s));
}

// The last row with any text on it.
unsigned LastRow(const TerminalModel& model, unsigned rows)
{
    unsigned last = 0;
    for (unsigned row = 0; row < rows; ++row) {
        last = model.RowText(row).empty() ? last : row;
    }
    return last;
}

TEST_F(TerminalRun, StarfieldDrawsGreyStarsOnBlackFollowsAResizeAndKeepsTheUsersScreen)
{
    TmuxPane pane(Columns, Rows, true);
    TypeEarlierCommand(pane);
    Start(pane, STARFIELD_PATH);
    std::this_thread::sleep_for(2s);

    ExpectStarfield(pane);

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

    // The screen as the user left it: the earlier command's output, the
    // command that ran the program (on two rows where it is long, the
    // resize may have moved the rows up by one), and the next prompt.
    EXPECT_EQ(WaitForStatus(20s), "0");
    TmuxPane::WaitUntil(
        [&] {
            const TerminalModel now = Read(pane, 120, Rows);
            return now.RowText(LastRow(now, Rows)) == "$";
        },
        2s);
    const TerminalModel after = Read(pane, 120, Rows);
    unsigned output = 0;
    while (output < 2 && after.RowText(output) != "earlier-42") {
        ++output;
    }
    ASSERT_LT(output, 2u) << "the earlier output is gone";
    if (output == 1) {
        EXPECT_EQ(after.RowText(0), "$ echo earlier-$((6*7))");
    }
    EXPECT_EQ(after.RowText(output + 1).rfind(std::string("$ ") + STARFIELD_PATH, 0), 0u)
        << after.RowText(output + 1);
    const unsigned prompt = LastRow(after, Rows);
    EXPECT_EQ(after.RowText(prompt), "$");
    EXPECT_LE(prompt, output + 3);
    for (unsigned row = output + 1; row < prompt; ++row) {
        EXPECT_NE(after.RowText(row), "") << "row " << row << " cleared";
    }
    ExpectUsableTerminal(pane);
}

#ifdef PLASMA_PATH
TEST_F(TerminalRun, PlasmaDrawsItsBlueAndRedPaletteThenPrintsTheCreditLineBelowTheUsersScreen)
{
    TmuxPane pane(Columns, Rows, true);
    TypeEarlierCommand(pane);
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

    // The credit line as any program's output: below the command, after the
    // empty line the program writes first.
    EXPECT_EQ(WaitForStatus(60s), "0");
    TmuxPane::WaitUntil(
        [&] {
            const TerminalModel now = Read(pane, Columns, Rows);
            return now.RowText(LastRow(now, Rows)) == "$";
        },
        2s);
    const TerminalModel after = Read(pane, Columns, Rows);
    EXPECT_EQ(after.RowText(0), "$ echo earlier-$((6*7))");
    EXPECT_EQ(after.RowText(1), "earlier-42");
    EXPECT_EQ(after.RowText(2).rfind(std::string("$ ") + PLASMA_PATH, 0), 0u) << after.RowText(2);
    const unsigned prompt = LastRow(after, Rows);
    ASSERT_GE(prompt, 5u);
    EXPECT_LE(prompt, 6u);
    EXPECT_EQ(after.RowText(prompt - 2), "");
    EXPECT_EQ(after.RowText(prompt - 1), "Coded by TOBRIX ...");
    EXPECT_EQ(after.RowText(prompt), "$");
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
