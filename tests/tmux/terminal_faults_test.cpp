// Whole runs in tmux that end or pause other than by running to the end:
// SIGQUIT, keys typed at the picture, Ctrl-Z with fg and bg, output paused
// with Ctrl-S, and the colours found inside tmux without COLORTERM.
#include "tests/tmux/terminal_run.hpp"

#include <thread>

namespace terminal_test {
namespace {

bool Shows(TmuxPane& pane, const std::string& text)
{
    return TmuxPane::WaitUntil([&] { return pane.Capture().find(text) != std::string::npos; }, 5s);
}

TEST_F(TerminalRun, QuitSignalGivesTheTerminalBackAndEndsByThatSignal)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, STARFIELD_PATH);
    std::this_thread::sleep_for(1s);
    pane.Key("'C-\\'");
    EXPECT_EQ(WaitForStatus(5s), "131");
    ExpectUsableTerminal(pane);
    // The shell names the signal only when the program died by it.
    EXPECT_TRUE(Shows(pane, "Quit")) << pane.Capture();
}

TEST_F(TerminalRun, KeysTypedDuringTheRunNeverReachTheShell)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, STARFIELD_PATH);
    std::this_thread::sleep_for(1s);
    // None of them the front panel's (Space would pause the run).
    pane.Type("q");
    pane.Key("Escape");
    pane.Type("ls");
    EXPECT_EQ(WaitForStatus(30s), "0");
    std::this_thread::sleep_for(500ms);
    const TerminalModel after = Read(pane, Columns, Rows);
    EXPECT_EQ(after.RowText(0), "$");
    for (unsigned row = 1; row < Rows; ++row) {
        EXPECT_EQ(after.RowText(row), "") << "row " << row;
    }
}

// Ctrl-Z gives the terminal back; fg takes it again and draws the whole
// picture; after Ctrl-Z and bg the run ends in the background without
// touching the terminal, and without stopping itself.
TEST_F(TerminalRun, CtrlZGivesTheTerminalBackUntilFgAndBgRunsToTheEnd)
{
    TmuxPane pane(Columns, Rows, true);
    pane.Type(STARFIELD_PATH);
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, 10s));
    std::this_thread::sleep_for(1s);

    pane.Key("C-z");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, 5s));
    ExpectUsableTerminal(pane);
    EXPECT_TRUE(Shows(pane, "Stopped"));
    pane.Type("echo stopped-$((6*7))");
    EXPECT_TRUE(Shows(pane, "$ echo stopped-$((6*7))\nstopped-42")) << pane.Capture();

    pane.Type("fg");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, 5s));
    std::this_thread::sleep_for(500ms);
    ExpectStarfield(pane);

    pane.Key("C-z");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, 5s));
    pane.Type("bg");
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(pane.Query("#{alternate_on}"), "0") << "the background run took the terminal";
    pane.Type("wait; echo finished-$?");
    EXPECT_TRUE(TmuxPane::WaitUntil(
        [&] { return pane.Capture().find("\nfinished-0") != std::string::npos; }, 30s))
        << pane.Capture();
    ExpectUsableTerminal(pane);
}

// Output paused with Ctrl-S: SIGTERM ends the run at once, and the way back
// reaches the terminal once output resumes.
TEST_F(TerminalRun, SigtermWhileOutputIsPausedEndsAtOnceAndRestoresOnResume)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, STARFIELD_PATH);
    std::this_thread::sleep_for(1s);
    pane.Key("C-s");
    std::this_thread::sleep_for(1s);
    const std::string program = pane.ShellChildren();
    ASSERT_FALSE(program.empty());
    terminal_test::Run("kill -TERM " + program);
    EXPECT_EQ(WaitForStatus(2s), "143");
    pane.Key("C-q");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, 5s));
    ExpectUsableTerminal(pane);
}

// Paused over the end of the run (about 12.9 s): the run ends once output
// resumes, and the terminal is the user's again.
TEST_F(TerminalRun, OutputPausedAcrossTheEndIsRestoredOnResume)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, STARFIELD_PATH);
    std::this_thread::sleep_for(11s);
    pane.Key("C-s");
    std::this_thread::sleep_for(4s);
    pane.Key("C-q");
    EXPECT_EQ(WaitForStatus(5s), "0");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "0"; }, 5s));
    ExpectUsableTerminal(pane);
}

// No COLORTERM, but TMUX set: tmux is asked, and 24-bit colours follow.
TEST_F(TerminalRun, InsideTmuxWithoutColortermDrawsIn24BitColour)
{
    TmuxPane pane(Columns, Rows, false, "TMUX=\"$TMUX\"");
    Start(pane, STARFIELD_PATH);
    std::this_thread::sleep_for(1500ms);
    const TerminalModel frame = Read(pane, Columns, Rows);
    unsigned rgb_grey = 0;
    ForEachPixel(frame, 0, Columns, 0, Rows, [&](uint32_t colour, unsigned, unsigned) {
        rgb_grey += colour > 255 && IsGreyRampLevel(colour);
    });
    EXPECT_GT(rgb_grey, 20u);
    pane.Key("C-c");
    EXPECT_EQ(WaitForStatus(5s), "130");
}

} // namespace
} // namespace terminal_test
