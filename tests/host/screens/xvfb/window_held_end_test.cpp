// A run held at a picture in the window ends as a run never held does,
// however it ends: stepped on past its last picture it exits 0 with nothing
// on standard error; its window closed while paused, it exits 1 with the one
// line that says so. Each press that comes in while the window waits for
// its events is handled just before the end, so that nothing the wait left
// behind may reach the window after it is gone.
#include "tests/host/screens/xvfb/panel_presses.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

namespace window_test {
namespace {

const std::string Starfield = PathOf(runs::Program::Starfield);

// The starfield's run lasts its 901 pictures of real time (12.9 s) from its
// start, on a slow host too (a run that falls behind skips time): paused
// this long after it started, a few dozen pictures are left.
constexpr auto PausedNearTheEnd = 12300ms;

std::string ErrorsFile(const std::string& name)
{
    return std::string(OUTPUT_DIR) + "/held_end_" + name + "." + std::to_string(getpid()) + ".txt";
}

// A starfield on a display server of its own, paused near its end and then
// stepped on with → every 60 ms (a step takes less) until it ends, so that
// the press that ends the run comes while the window waits.
class SteppedPastTheEnd
{
  public:
    explicit SteppedPastTheEnd(int index)
        : errors_(ErrorsFile("stepped" + std::to_string(index))),
          program_({Starfield}, server_.Environment(), errors_)
    {
    }

    bool Shown() { return server_.Running() && WaitFor(server_, Lit).has_value(); }

    void PauseAndStep()
    {
        Press(server_, "space");
        presses_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"xdotool", "search", "--name", "^starfield$", "windowfocus",
                                     "--sync", "key", "--delay", "60", "--repeat", "300", "Right"},
            server_.Environment());
    }

    void ExpectEndedCleanly(const std::string& what)
    {
        const auto outcome = program_.WaitExit(60s);
        ASSERT_TRUE(outcome) << what << ": still running";
        EXPECT_TRUE(outcome->exited) << what;
        EXPECT_EQ(outcome->status, 0) << what;
        EXPECT_EQ(ReadFile(errors_), "") << what;
    }

  private:
    XServer server_{1280, 1024};
    std::string errors_;
    ChildProcess program_;
    std::unique_ptr<ChildProcess> presses_;
};

using WindowHeldEnd = NeedsPanelKeys;

TEST_F(WindowHeldEnd, SteppedPastItsEndOrClosedWhilePausedEndsWithNoStrayError)
{
    const auto started = std::chrono::steady_clock::now();
    // Two runs at once, to be stepped past their ends together.
    SteppedPastTheEnd stepped[] = {SteppedPastTheEnd(0), SteppedPastTheEnd(1)};
    for (auto& run : stepped) {
        ASSERT_TRUE(run.Shown()) << "starfield showed no window";
    }

    // Meanwhile, on a third server, windows closed while paused.
    XServer server(1280, 1024);
    ASSERT_TRUE(server.Running());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::string errors = ErrorsFile("closed");
        ChildProcess program({Starfield}, server.Environment(), errors);
        ASSERT_TRUE(WaitFor(server, Lit)) << "starfield showed no window";
        Press(server, "space");
        ASSERT_TRUE(WaitForStill(server)) << "Space did not pause";
        ASSERT_TRUE(server.Close("starfield"));
        const auto outcome = program.WaitExit(30s);
        ASSERT_TRUE(outcome) << "closed while paused, try " << attempt << ": still running";
        EXPECT_TRUE(outcome->exited);
        EXPECT_EQ(outcome->status, 1) << "closed while paused, try " << attempt;
        EXPECT_EQ(ReadFile(errors), "starfield: the window was closed\n")
            << "closed while paused, try " << attempt;
    }

    // The moment to pause is the stimulus, not a wait for something to happen.
    std::this_thread::sleep_until(started + PausedNearTheEnd);
    for (auto& run : stepped) {
        run.PauseAndStep();
    }
    for (int i = 0; i < 2; ++i) {
        stepped[i].ExpectEndedCleanly("stepped past the end, run " + std::to_string(i));
    }
}

} // namespace
} // namespace window_test
