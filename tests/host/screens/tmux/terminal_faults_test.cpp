// Whole runs in tmux that end or pause other than by running to the end:
// SIGQUIT, keys typed at the picture, Ctrl-Z with fg and bg, output paused
// with Ctrl-S, and the colours found inside tmux without COLORTERM.
#include "tests/host/screens/tmux/terminal_run.hpp"
#include "tests/support/command_output.hpp"

#include <fstream>

namespace terminal_test {
namespace {

// The starfield's whole run on the real clock: 901 frames at 70.086 Hz.
constexpr auto StarfieldRunLength = 12860ms;

bool Shows(TmuxPane& pane, const std::string& text)
{
    return TmuxPane::WaitUntil([&] { return pane.Capture().find(text) != std::string::npos; },
                               PictureLimit);
}

// Output paused with Ctrl-S holds the pane still: two readings in a row the
// same, where a running starfield changes it every frame.
bool WaitUntilStill(TmuxPane& pane)
{
    std::string last = pane.Capture();
    return TmuxPane::WaitUntil(
        [&] {
            std::string now = pane.Capture();
            const bool still = now == last;
            last = std::move(now);
            return still;
        },
        PictureLimit);
}

TEST_F(TerminalRun, QuitSignalGivesTheTerminalBackAndEndsByThatSignal)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, runs::Program::Starfield);
    WaitForStars(pane);
    pane.Key("'C-\\'");
    EXPECT_EQ(WaitForStatus(ExitLimit), "131");
    ExpectUsableTerminal(pane);
    // The shell names the signal only when the program died by it.
    EXPECT_TRUE(Shows(pane, "Quit")) << pane.Capture();
}

TEST_F(TerminalRun, KeysTypedDuringTheRunNeverReachTheShell)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, runs::Program::Starfield);
    WaitForStars(pane);
    // None of them the front panel's (Space would pause the run).
    pane.Type("q");
    pane.Key("Escape");
    pane.Type("ls");
    EXPECT_EQ(WaitForStatus(ExitLimit), "0");
    const std::string command = "$ " + PathOf(runs::Program::Starfield);
    const TerminalModel after = WaitForPicture(
        pane, Columns, Rows, [](const TerminalModel& model) { return model.RowText(1) == "$"; });
    EXPECT_EQ(after.RowText(0).rfind(command, 0), 0u) << after.RowText(0);
    EXPECT_EQ(after.RowText(1), "$");
    for (unsigned row = 2; row < Rows; ++row) {
        EXPECT_EQ(after.RowText(row), "") << "row " << row;
    }
}

// Ctrl-Z gives the terminal back; fg takes it again and draws the whole
// picture; after Ctrl-Z and bg the run ends in the background without
// touching the terminal, and without stopping itself.
TEST_F(TerminalRun, CtrlZGivesTheTerminalBackUntilFgAndBgRunsToTheEnd)
{
    TmuxPane pane(Columns, Rows, true);
    pane.Type(PathOf(runs::Program::Starfield));
    ASSERT_TRUE(
        TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, PictureLimit));
    WaitForStars(pane);

    pane.Key("C-z");
    ASSERT_TRUE(
        TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, PictureLimit));
    ExpectUsableTerminal(pane);
    EXPECT_TRUE(Shows(pane, "Stopped"));
    pane.Type("echo stopped-$((6*7))");
    EXPECT_TRUE(Shows(pane, "$ echo stopped-$((6*7))\nstopped-42")) << pane.Capture();

    pane.Type("fg");
    ASSERT_TRUE(
        TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, PictureLimit));
    ExpectStarfield(pane);

    pane.Key("C-z");
    ASSERT_TRUE(
        TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, PictureLimit));
    pane.Type("bg");
    pane.Type("wait; echo finished-$?");
    // Watched all the way to the end of the background run.
    bool took_terminal = false;
    EXPECT_TRUE(TmuxPane::WaitUntil(
        [&] {
            took_terminal = took_terminal || pane.Query("#{alternate_on}") != "0";
            return pane.Capture().find("\nfinished-0") != std::string::npos;
        },
        ExitLimit))
        << pane.Capture();
    EXPECT_FALSE(took_terminal) << "the background run took the terminal";
    // Nor did a picture composed before Ctrl-Z reach the user's screen.
    EXPECT_EQ(pane.Capture().find("\x1b[48;2"), std::string::npos) << pane.Capture();
    ExpectUsableTerminal(pane);
}

// Output paused with Ctrl-S: SIGTERM ends the run at once, and the way back
// reaches the terminal once output resumes.
TEST_F(TerminalRun, SigtermWhileOutputIsPausedEndsAtOnceAndRestoresOnResume)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, runs::Program::Starfield);
    WaitForStars(pane);
    pane.Key("C-s");
    ASSERT_TRUE(WaitUntilStill(pane)) << "output never paused";
    const std::string program = pane.ShellChildren();
    ASSERT_FALSE(program.empty());
    testing_support::CommandOutput("kill -TERM " + program);
    EXPECT_EQ(WaitForStatus(ExitLimit), "143");
    pane.Key("C-q");
    ASSERT_TRUE(
        TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, PictureLimit));
    ExpectUsableTerminal(pane);
}

// Paused over the end of the run: the run ends and, once output resumes,
// the terminal is the user's again.
TEST_F(TerminalRun, OutputPausedAcrossTheEndIsRestoredOnResume)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, runs::Program::Starfield);
    const auto started = std::chrono::steady_clock::now();
    WaitForStars(pane);
    pane.Key("C-s");
    ASSERT_TRUE(WaitUntilStill(pane)) << "output never paused";
    // Held until the shell has the run's status, or well past the run's
    // length where the run waits for output to resume.
    TmuxPane::WaitUntil(
        [&] { return std::ifstream(status_file_).good(); },
        std::chrono::duration_cast<std::chrono::milliseconds>(
            StarfieldRunLength + 10s - (std::chrono::steady_clock::now() - started)));
    pane.Key("C-q");
    EXPECT_EQ(WaitForStatus(ExitLimit), "0");
    ASSERT_TRUE(
        TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, PictureLimit));
    ExpectUsableTerminal(pane);
}

// No COLORTERM, but TMUX set: tmux is asked, and 24-bit colours follow.
TEST_F(TerminalRun, InsideTmuxWithoutColortermDrawsIn24BitColour)
{
    TmuxPane pane(Columns, Rows, false, "TMUX=\"$TMUX\"");
    Start(pane, runs::Program::Starfield);
    const auto rgb_grey = [](const TerminalModel& model) {
        unsigned count = 0;
        ForEachPixel(model, 0, Columns, 0, Rows, [&](uint32_t colour, unsigned, unsigned) {
            count += colour > 255 && IsGreyRampLevel(colour);
        });
        return count;
    };
    const TerminalModel frame = WaitForPicture(
        pane, Columns, Rows, [&](const TerminalModel& model) { return rgb_grey(model) > 20; });
    EXPECT_GT(rgb_grey(frame), 20u);
    pane.Key("C-c");
    EXPECT_EQ(WaitForStatus(ExitLimit), "130");
}

} // namespace
} // namespace terminal_test
