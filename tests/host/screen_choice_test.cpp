// VGA_SCREEN, the stand-in PC's monitor switch: each value against a host
// with no display and no terminal, and a program refusing a screen it
// cannot give.
#include "host/screen_choice.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

// Standard output on /dev/null and no display, for the life of the object.
class BareHost
{
  public:
    BareHost() : saved_stdout_(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* value = std::getenv(name)) {
                saved_.push_back({name, value});
            }
            unsetenv(name);
        }
    }
    ~BareHost()
    {
        dup2(saved_stdout_, STDOUT_FILENO);
        close(saved_stdout_);
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    BareHost(const BareHost&) = delete;
    BareHost& operator=(const BareHost&) = delete;

  private:
    int saved_stdout_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

struct ChoiceCase
{
    const char* request; // null: unset
    bool headless;       // a screen that shows nothing, or else a refusal
    const char* error_start;
};

TEST(ScreenChoice, GivesTheScreenAskedForOrSaysWhyNot)
{
    const BareHost host;
    const ChoiceCase cases[] = {
        {nullptr, true, ""},
        {"", true, ""},
        {"none", true, ""},
        {"terminal", false, "VGA_SCREEN=terminal: standard output is not a terminal"},
        {"window", false, "VGA_SCREEN=window: "},
        {"Window", false, "VGA_SCREEN=Window: not a screen (window, terminal or none)"},
        {"sdl", false, "VGA_SCREEN=sdl: not a screen (window, terminal or none)"},
    };
    for (const ChoiceCase& c : cases) {
        const std::string name = c.request ? c.request : "(unset)";
        emulator::StopRequest stop;
        const ScreenChoice choice = ChooseScreen(c.request, stop);
        if (c.headless) {
            ASSERT_TRUE(choice.screen) << name;
            EXPECT_EQ(choice.screen->Pictures(), emulator::Screen::Scan::None) << name;
            EXPECT_EQ(choice.error, "") << name;
        } else {
            EXPECT_FALSE(choice.screen) << name;
            EXPECT_EQ(choice.error.rfind(c.error_start, 0), 0u) << name << ": " << choice.error;
            EXPECT_EQ(choice.error.find('\n'), std::string::npos) << name;
        }
    }
}

struct Ended
{
    int status = -1;
    std::string output; // standard error
};

// Runs the program with VGA_SCREEN=`request` (passed as it is, no shell in
// between), standard output to nowhere.
Ended RunStarfield(const std::string& request)
{
    const testing_support::ScratchFolder scratch;
    const std::string errors = scratch / "errors.txt";
    testing_support::ChildProcess program(
        {STARFIELD_PATH},
        testing_support::EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "VGA_SCREEN"},
                                            {"VGA_SCREEN=" + request}),
        errors);
    const auto outcome = program.WaitExit(std::chrono::seconds(60));
    Ended ended;
    if (outcome && outcome->exited) {
        ended.status = outcome->status;
    }
    ended.output = testing_support::ReadFile(errors);
    return ended;
}

TEST(ScreenChoice, AProgramRefusesAScreenItCannotGiveWithStatus2AndOneLine)
{
    for (const std::string request : {"terminal", "window", "bogus"}) {
        const Ended ended = RunStarfield(request);
        EXPECT_EQ(ended.status, ScreenUnavailableStatus) << request;
        EXPECT_EQ(ended.output.rfind("starfield: VGA_SCREEN=" + request + ": ", 0), 0u)
            << ended.output;
        EXPECT_EQ(std::count(ended.output.begin(), ended.output.end(), '\n'), 1) << request;
    }
}

// A value with an escape sequence, or far too long, is echoed escaped and
// cut: one short line with no control character but its end.
TEST(ScreenChoice, EchoesAnOddValueEscapedAndCut)
{
    const std::string odd = "\x1b[2J\x1b[31m";
    const Ended escaped = RunStarfield(odd);
    EXPECT_EQ(escaped.status, ScreenUnavailableStatus);
    EXPECT_EQ(escaped.output,
              "starfield: VGA_SCREEN=\\e[2J\\e[31m: not a screen (window, terminal or none)\n");

    const Ended long_value = RunStarfield(std::string(100'000, 'x'));
    EXPECT_EQ(long_value.status, ScreenUnavailableStatus);
    EXPECT_EQ(long_value.output, "starfield: VGA_SCREEN=" + std::string(64, 'x') +
                                     "... (100000 bytes): not a screen (window, terminal or "
                                     "none)\n");
}

} // namespace
} // namespace host
