// Whole runs of the programs in a tmux pane: the picture drawn in the
// terminal, the screen they leave, and Ctrl-C in the middle of a run.
#include "runs/capture.hpp"
#include "tests/host/screens/tmux/terminal_run.hpp"
#include "tests/support/program_printing.hpp"

#include <set>
#include <sstream>

namespace terminal_test {
namespace {

using namespace std::chrono_literals;

// The plasma's colours as the emulated adapter shows them five seconds into
// a run on the virtual clock: the same machine, apart from the terminal
// path under test.
std::set<uint32_t> PlasmaColours()
{
    runs::KeptPictures kept;
    runs::Capture capture(kept, emulator::Screen::Scan::Settled,
                          {emulator::Milliseconds(5000), emulator::Milliseconds(5030)});
    runs::RunOnVirtualClock(runs::Program::Plasma, capture, {12, 0, 0, 0});
    std::set<uint32_t> colours;
    if (kept.pictures.empty()) {
        ADD_FAILURE() << "the virtual-clock run showed no picture at 5 s";
        return colours;
    }
    for (const emulator::Rgb& colour : kept.pictures.front().frame.colours) {
        colours.insert(Packed(colour.red, colour.green, colour.blue));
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

constexpr unsigned RedShift = 16;
constexpr uint32_t BlueBits = 0xFF;

bool ShowsRedAndBlue(const TerminalModel& model)
{
    bool red = false;
    bool blue = false;
    ForEachPixel(model, PictureLeft, PictureRight, 0, Rows,
                 [&](uint32_t colour, unsigned, unsigned) {
                     red = red || colour >> RedShift > 0;
                     blue = blue || (colour >> RedShift == 0 && (colour & BlueBits) > 0);
                 });
    return red && blue;
}

TEST_F(TerminalRun, StarfieldDrawsGreyStarsOnBlackFollowsAResizeAndKeepsTheUsersScreen)
{
    TmuxPane pane(Columns, Rows, true);
    TypeEarlierCommand(pane);
    Start(pane, runs::Program::Starfield);

    ExpectStarfield(pane);

    // 120 x 50: 120 x 90 pixels from pixel row 5, black above and below.
    pane.Resize(120, Rows);
    const auto outside = [](uint32_t colour, unsigned, unsigned y) {
        return (y < 5 || y >= 95) && colour != Black;
    };
    const TerminalModel resized = WaitForPicture(pane, 120, Rows, [&](const TerminalModel& model) {
        bool stray = false;
        ForEachPixel(model, 0, 120, 0, Rows, [&](uint32_t colour, unsigned x, unsigned y) {
            stray = stray || outside(colour, x, y);
        });
        return !stray && ShowsStars(model, 120, Rows);
    });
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
    EXPECT_EQ(WaitForStatus(ExitLimit), "0");
    const TerminalModel after = WaitForPicture(pane, 120, Rows, [](const TerminalModel& now) {
        return now.RowText(LastRow(now, Rows)) == "$";
    });
    unsigned output = 0;
    while (output < 2 && after.RowText(output) != "earlier-42") {
        ++output;
    }
    ASSERT_LT(output, 2u) << "the earlier output is gone";
    if (output == 1) {
        EXPECT_EQ(after.RowText(0), "$ echo earlier-$((6*7))");
    }
    EXPECT_EQ(after.RowText(output + 1).rfind("$ " + PathOf(runs::Program::Starfield), 0), 0u)
        << after.RowText(output + 1);
    const unsigned prompt = LastRow(after, Rows);
    EXPECT_EQ(after.RowText(prompt), "$");
    EXPECT_LE(prompt, output + 3);
    for (unsigned row = output + 1; row < prompt; ++row) {
        EXPECT_NE(after.RowText(row), "") << "row " << row << " cleared";
    }
    ExpectUsableTerminal(pane);
}

TEST_F(TerminalRun, PlasmaDrawsItsBlueAndRedPaletteThenPrintsTheCreditLineBelowTheUsersScreen)
{
    const std::set<uint32_t> palette = PlasmaColours();
    // A few entries worked out by hand from the palette's ramps: entry 0
    // (0, 0, 58), entry 149 (63, 0, 58), entry 255 (1, 0, 59).
    for (const uint32_t colour : {Shown(0, 0, 58), Shown(63, 0, 58), Shown(1, 0, 59)}) {
        ASSERT_TRUE(palette.count(colour)) << std::hex << colour;
    }

    TmuxPane pane(Columns, Rows, true);
    TypeEarlierCommand(pane);
    Start(pane, runs::Program::Plasma);

    // A whole picture: a fresh screen is drawn over many reads.
    const auto fault = [&](const TerminalModel& model) {
        std::ostringstream found;
        ForEachPixel(model, 0, Columns, 0, Rows, [&](uint32_t colour, unsigned x, unsigned y) {
            const bool inside = x >= PictureLeft && x < PictureRight;
            if (found.tellp() == 0 && (inside ? palette.count(colour) == 0 : colour != Black)) {
                found << std::hex << colour << std::dec << " at " << x << "," << y;
            }
        });
        return found.str();
    };
    const TerminalModel frame =
        WaitForPicture(pane, Columns, Rows, [&](const TerminalModel& model) {
            return ShowsRedAndBlue(model) && fault(model).empty();
        });
    EXPECT_EQ(fault(frame), "");
    EXPECT_TRUE(ShowsRedAndBlue(frame));

    // The credit line as any program's output: below the command, after the
    // empty line the program writes first.
    EXPECT_EQ(WaitForStatus(ExitLimit), "0");
    const TerminalModel after = WaitForPicture(pane, Columns, Rows, [](const TerminalModel& now) {
        return now.RowText(LastRow(now, Rows)) == "$";
    });
    EXPECT_EQ(after.RowText(0), "$ echo earlier-$((6*7))");
    EXPECT_EQ(after.RowText(1), "earlier-42");
    EXPECT_EQ(after.RowText(2).rfind("$ " + PathOf(runs::Program::Plasma), 0), 0u)
        << after.RowText(2);
    const unsigned prompt = LastRow(after, Rows);
    ASSERT_GE(prompt, 5u);
    EXPECT_LE(prompt, 6u);
    EXPECT_EQ(after.RowText(prompt - 2), "");
    EXPECT_EQ(after.RowText(prompt - 1), "Coded by TOBRIX ...");
    EXPECT_EQ(after.RowText(prompt), "$");
    ExpectUsableTerminal(pane);
}

// Ctrl-C once the picture shows, on a terminal without 24-bit colour.
class InterruptedRun : public TerminalRun, public ::testing::WithParamInterface<runs::Program>
{
};

TEST_P(InterruptedRun, EndsWith130AndGivesTheTerminalBack)
{
    TmuxPane pane(Columns, Rows, false);
    Start(pane, GetParam());

    const auto colours = [](const TerminalModel& model) {
        std::set<uint32_t> seen;
        ForEachPixel(model, 0, Columns, 0, Rows,
                     [&](uint32_t colour, unsigned, unsigned) { seen.insert(colour); });
        return seen;
    };
    const TerminalModel frame =
        WaitForPicture(pane, Columns, Rows, [&](const TerminalModel& model) {
            const std::set<uint32_t> seen = colours(model);
            // A whole picture: a fresh screen is drawn over many reads.
            return seen.count(Black256) && seen.size() > 1 && *seen.rbegin() < 256;
        });
    const std::set<uint32_t> seen = colours(frame);
    for (const uint32_t colour : seen) {
        EXPECT_LT(colour, 256u) << "not a 256-colour palette index";
    }
    EXPECT_TRUE(seen.count(Black256));
    EXPECT_GT(seen.size(), 1u);

    pane.Key("C-c");
    EXPECT_EQ(WaitForStatus(ExitLimit), "130");
    ExpectUsableTerminal(pane);
    // Typed text is echoed again and prints without colours.
    pane.Type("printf 'usable%s\\n' -terminal");
    ASSERT_TRUE(TmuxPane::WaitUntil(
        [&] { return pane.Capture().find("\nusable-terminal") != std::string::npos; },
        PictureLimit));
    const std::string capture = pane.Capture();
    EXPECT_NE(capture.find("$ printf"), std::string::npos) << capture;
    EXPECT_NE(capture.find("\nusable-terminal\n"), std::string::npos) << capture;
    EXPECT_EQ(capture.find("\x1b["), std::string::npos) << capture;
}

INSTANTIATE_TEST_SUITE_P(Programs, InterruptedRun, ::testing::ValuesIn(runs::Programs),
                         [](const ::testing::TestParamInfo<runs::Program>& param) {
                             return std::string(runs::NameOf(param.param));
                         });

} // namespace
} // namespace terminal_test
