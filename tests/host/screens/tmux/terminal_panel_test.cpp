// The front panel in the terminal: Space pauses the run (the pane stands
// still; an Escape typed before it swallows nothing), the right arrow or '.'
// goes on by one picture, Space resumes and the run ends as usual. A paused
// picture is written whole, however little the terminal takes at once.
#include "tests/host/screens/tmux/terminal_run.hpp"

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
    pane.Type(std::string(PathOf(runs::Program::Starfield)) + "; echo finished-$?");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, 10s));
    std::string shown;
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return !StandsStill(pane, shown); }, 10s))
        << "no moving picture";

    pane.Key("Escape");
    pane.Key("Space");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return StandsStill(pane, shown); }, 10s))
        << "Space after Escape did not pause";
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

// Cells showing nothing at all: a space on the default colours.
unsigned BlankCells(const TerminalModel& model)
{
    unsigned blank = 0;
    for (unsigned row = 0; row < model.Rows(); ++row) {
        for (unsigned column = 0; column < model.Columns(); ++column) {
            const ModelCell& cell = model.At(column, row);
            blank += cell.glyph == " " && cell.background == DefaultColour;
        }
    }
    return blank;
}

TEST_F(TerminalRun, APausedPictureIsWrittenWholeAfterAResizeAndAStep)
{
    TmuxPane pane(Columns, Rows, true);
    Start(pane, runs::Program::Plasma);
    std::string shown;
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return !StandsStill(pane, shown); }, 10s))
        << "no moving picture";
    pane.Key("Space");
    ASSERT_TRUE(TmuxPane::WaitUntil([&] { return StandsStill(pane, shown); }, 10s))
        << "Space did not pause";

    // Larger than the terminal takes in one write.
    constexpr unsigned Wide = 200;
    constexpr unsigned High = 60;
    pane.Resize(Wide, High);
    pane.Key("Right");
    // The plasma fills a 4:3 box of 160 x 60 cells: a fifth of the pane is
    // border, the rest picture.
    unsigned blank = Wide * High;
    EXPECT_TRUE(TmuxPane::WaitUntil(
        [&] {
            blank = BlankCells(Read(pane, Wide, High));
            return blank <= Wide * High / 4 && StandsStill(pane, shown);
        },
        20s))
        << blank << " of " << Wide * High << " cells blank in the stepped picture";
    pane.Key("C-c");
    EXPECT_EQ(WaitForStatus(20s), "130");
}

} // namespace
} // namespace terminal_test
