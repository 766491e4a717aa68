// The front panel in the terminal: Space pauses the run (the pane stands
// still), the right arrow or '.' goes on by one picture, Space resumes and
// the run ends as usual.
#include "tests/tmux/terminal_run.hpp"

#include <thread>

namespace terminal_test {
namespace {

// Whether the pane shows the same for 300 ms; what it shows in `shown`.
bool StandsStill(TmuxPane& pane, std::string& shown)
{
    const std::string before = pane.Capture();
    std::this_thread::sleep_for(300ms); // the span judged, not a wait for an event
    shown = pane.Capture();
    return shown == before;
}

TEST_F(TerminalRun, SpacePausesTheArrowStepsSpaceResumes)
{
    TmuxPane pane(Columns, Rows, true);
    pane.Type(std::string(PathOf(console::Program::Starfield)) + "; echo finished-$?");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, 10s));
    std::string shown;
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return !StandsStill(pane, shown); }, 10s))
        << "no moving picture";

    pane.Key("Space");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return StandsStill(pane, shown); }, 10s))
        << "Space did not pause";
    for (const std::string key : {"Right", "."}) {
        const std::string paused = shown;
        pane.Key(key);
        ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Capture() != paused; }, 10s))
            << key << " did not go on";
        ASSERT_TRUE(TmuxPane::WaitUntil([&] { return StandsStill(pane, shown); }, 10s))
            << key << " did not stay paused";
    }
    pane.Key("Space");
    EXPECT_TRUE(TmuxPane::WaitUntil(
        [&] { return pane.Capture().find("finished-0") != std::string::npos; }, 60s))
        << pane.Capture();
}

} // namespace
} // namespace terminal_test
