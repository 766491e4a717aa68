// Whole runs in tmux under what TERM and the locale say: a terminal that
// cannot show the picture is not drawn on, and a locale without UTF-8 gets
// a picture in plain ASCII. Everything the pane receives is recorded.
#include "tests/host/screens/tmux/terminal_run.hpp"

#include <fstream>
#include <sstream>

namespace terminal_test {
namespace {

std::string Recorded(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What drawing a picture would have sent: the alternate screen, a colour,
// a half block.
void ExpectNoPicture(const std::string& output)
{
    for (const std::string sign : {"\x1b[?1049h", "8;2;", "8;5;", "\xe2\x96"}) {
        EXPECT_EQ(output.find(sign), std::string::npos) << "sent: " << output;
    }
}

class PaneRecording : public TerminalRun
{
  protected:
    // Files of this test's own: CTest may run the others beside it.
    void SetUp() override
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path_ = ::testing::TempDir() + "terminal_pane_output_" + test;
        status_path_ = ::testing::TempDir() + "terminal_status_" + test;
    }
    void TearDown() override
    {
        std::remove(path_.c_str());
        TerminalRun::TearDown();
    }
    // Runs `command` in `pane` to its end, recording what the pane is sent.
    std::string RunToTheEnd(TmuxPane& pane, const std::string& command, std::string& output)
    {
        pane.RecordOutput(path_);
        status_file_ = status_path_;
        std::remove(status_file_.c_str());
        pane.Type(command + "; echo $? > " + status_file_);
        std::string status = WaitForStatus(30s);
        // The prompt after the run is the last thing the pane is sent.
        TmuxPane::WaitUntil([&] { return Recorded(path_).ends_with("$ "); }, 5s);
        output = Recorded(path_);
        return status;
    }

    std::string path_;
    std::string status_path_;
};

struct RefusedCase
{
    const char* environment;
    const char* message;
};

// VGA_SCREEN=terminal where TERM says the terminal cannot show the picture:
// status 2, the reason in one line, nothing drawn.
TEST_F(PaneRecording, TerminalThatCannotShowThePictureIsRefused)
{
    const RefusedCase cases[] = {
        {"env -u TERM", "starfield: VGA_SCREEN=terminal: TERM is not set, so the terminal's kind "
                        "is unknown"},
        {"TERM=dumb", "starfield: VGA_SCREEN=terminal: TERM=dumb names a terminal that cannot "
                      "place the cursor"},
        {"TERM=vt100", "starfield: VGA_SCREEN=terminal: TERM=vt100 names a terminal without "
                       "colour"},
    };
    for (const RefusedCase& c : cases) {
        TmuxPane pane(Columns, Rows, true);
        std::string output;
        const std::string status = RunToTheEnd(
            pane,
            std::string(c.environment) + " VGA_SCREEN=terminal " + PathOf(runs::Program::Starfield),
            output);
        EXPECT_EQ(status, "2") << c.environment;
        EXPECT_NE(pane.Capture().find(std::string("\n") + c.message + "\n"), std::string::npos)
            << pane.Capture();
        ExpectNoPicture(output);
    }
}

// With no VGA_SCREEN and TERM=dumb the run goes on without a screen: it
// ends as it should, and the pane is sent nothing but the shell's own.
TEST_F(PaneRecording, DumbTerminalRunsWithoutAScreen)
{
    TmuxPane pane(Columns, Rows, true);
    std::string output;
    EXPECT_EQ(
        RunToTheEnd(pane, std::string("TERM=dumb ") + PathOf(runs::Program::Starfield), output),
        "0");
    ExpectNoPicture(output);
    EXPECT_LT(output.size(), 1000u) << output;
}

// LANG=C LC_ALL=C: the starfield in spaces on their colours, no byte
// outside ASCII, stars where they belong.
TEST_F(PaneRecording, LocaleWithoutUtf8DrawsInAscii)
{
    TmuxPane pane(Columns, Rows, true, "LANG=C LC_ALL=C");
    pane.RecordOutput(path_);
    Start(pane, PathOf(runs::Program::Starfield));
    ASSERT_TRUE(TmuxPane::WaitUntil(
        [&] {
            unsigned lit = 0;
            ForEachPixel(Read(pane, Columns, Rows), 0, Columns, 0, Rows,
                         [&](uint32_t colour, unsigned, unsigned) { lit += colour != Black; });
            return lit > 40;
        },
        5s));
    ExpectStarfield(pane);
    pane.Key("C-c");
    EXPECT_EQ(WaitForStatus(5s), "130");
    const std::string output = Recorded(path_);
    EXPECT_NE(output.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(output.find("\x1b[48;2;"), std::string::npos);
    EXPECT_TRUE(std::all_of(output.begin(), output.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

} // namespace
} // namespace terminal_test
