// Paused in the window, the run stands outside the program: a backtrace of
// every thread of the process, taken by a debugger attached from outside,
// shows the face's loop waiting for the window's events, and no frame of the
// program, of the seam it calls or of the emulated PC's bus. The program's
// own stack is put aside, not under way. Resumed, the run goes on to its end.
#include "tests/host/screens/xvfb/panel_presses.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <unistd.h>

namespace window_test {
namespace {

const std::string Starfield = PathOf(runs::Program::Starfield);

// Names no frame may bear while paused: the programs, the seam's functions
// (the program's calls into the emulated PC) and the bus. The seam's
// RunProgram is the exception: the host's entry, whose body is the face's
// loop.
constexpr const char* Forbidden[] = {"plasma::", "starfield::", "pc::", "emulator::Bus", "Bus::"};
constexpr const char* HostEntry = "pc::RunProgram";

// The frames of a backtrace ("#N ..." lines) that name what is forbidden.
std::vector<std::string> ForbiddenFrames(const std::string& backtrace)
{
    std::vector<std::string> found;
    std::istringstream lines(backtrace);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind('#', 0) != 0) {
            continue;
        }
        for (const char* name : Forbidden) {
            const size_t at = line.find(name);
            if (at != std::string::npos &&
                line.compare(at, std::strlen(HostEntry), HostEntry) != 0) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

// `gdb -p PID -batch -ex 'thread apply all bt'`: every thread's frames, by
// function name alone (no arguments, whose values may name a function).
std::string BacktraceOfEveryThread(pid_t pid)
{
    const std::string output =
        std::string(OUTPUT_DIR) + "/paused_stacks." + std::to_string(getpid()) + ".txt";
    ChildProcess gdb({"sh", "-c", "exec gdb -nx -batch \"$@\" > \"$0\" 2>&1", output, "-iex",
                      "set debuginfod enabled off", "-ex", "set print frame-arguments none", "-ex",
                      "thread apply all bt", "-p", std::to_string(pid)},
                     EnvironmentWithout({}));
    const auto outcome = gdb.WaitExit(60s);
    return outcome ? ReadFile(output) : std::string();
}

using WindowPausedStacks = NeedsPanelKeys;

TEST_F(WindowPausedStacks, PausedNoThreadStandsInTheProgramTheSeamOrTheBus)
{
    if (!OnPath("gdb")) {
        GTEST_SKIP() << "gdb is not installed";
    }
    XServer server(1280, 1024);
    ASSERT_TRUE(server.Running());
    const std::string errors =
        std::string(OUTPUT_DIR) + "/paused_stacks_stderr." + std::to_string(getpid()) + ".txt";
    ChildProcess program({Starfield}, server.Environment(), errors);
    ASSERT_TRUE(WaitFor(server, Lit)) << "starfield showed no window";
    Press(server, "space");
    const auto paused = WaitForStill(server);
    ASSERT_TRUE(paused) << "Space did not pause";

    const std::string backtrace = BacktraceOfEveryThread(program.Pid());
    if (backtrace.find("#0 ") == std::string::npos) {
        GTEST_SKIP() << "gdb could not attach to the program (ptrace refused?):\n" << backtrace;
    }
    // The face's loop holds the run: proof too that the frames have names.
    EXPECT_NE(backtrace.find("console::RunWatched"), std::string::npos) << backtrace;
    EXPECT_EQ(ForbiddenFrames(backtrace), std::vector<std::string>{}) << backtrace;

    Press(server, "space");
    EXPECT_TRUE(WaitFor(server, [&](const Image& shot) { return shot.rgb != paused->rgb; }))
        << "Space did not resume after the debugger left";
    const auto outcome = program.WaitExit(60s);
    ASSERT_TRUE(outcome) << "still running";
    EXPECT_TRUE(outcome->exited);
    EXPECT_EQ(outcome->status, 0);
    EXPECT_EQ(ReadFile(errors), "");
}

} // namespace
} // namespace window_test
