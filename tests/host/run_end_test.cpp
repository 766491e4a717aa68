// A run ends early one way: a screen or a signal asks the machine to stop,
// the next pause of the bus unwinds the program to its entry, and the entry
// returns the status that says why.
#include "console/session.hpp"
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"
#include "starfield/starfield.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A screen whose user closes it at the `at`-th picture.
class ClosedAtPicture final : public emulator::Screen
{
  public:
    ClosedAtPicture(emulator::StopRequest& stop, uint64_t at) : stop_(stop), at_(at) {}
    void Present(const emulator::Frame& frame) override
    {
        if (frame.number == at_) {
            stop_.Request(1);
        }
    }
    Scan Pictures() const override { return Scan::Settled; }

  private:
    emulator::StopRequest& stop_;
    uint64_t at_;
};

TEST(RunEnd, AScreenThatAsksToStopEndsTheRunAtThatPicture)
{
    emulator::StopRequest stop;
    ClosedAtPicture screen(stop, 5);
    console::Session session({.program = starfield::Run, .screen = &screen, .stop = &stop});
    while (session.RunToNextEvent() != console::Session::Event::Ended) {
    }
    EXPECT_EQ(session.Status(), 1);
    // Stopped at the event of the fifth retrace: no frame more.
    EXPECT_EQ(session.Machine().VideoBeam().Retraces(), 5u);
}

// The program's own entry in a child (it asks the host for real-time
// scheduling, which a test process keeps to itself), with a signal raised
// before the program's first frame.
int StatusOfRunInterruptedBy(int signal_number)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("VGA_SCREEN", "none", 1);
        static int raised;
        raised = signal_number;
        std::_Exit(pc::RunProgram([] {
            raise(raised);
            return starfield::Run();
        }));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(RunEnd, StoppingSignalsEndTheRunWithTheirStatus)
{
    const struct
    {
        int signal_number;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatusOfRunInterruptedBy(c.signal_number), c.status)
            << strsignal(c.signal_number);
    }
}

TEST(RunEnd, ASeamCallWithNoMachineInstalledFailsLoudly)
{
    EXPECT_THROW(pc::BiosGetVideoMode(), std::logic_error);
}

// VGA_STOP_AT in a child, with a program of one store to A000:0010: a text
// that names no condition is refused before the run, a condition the run
// never meets fails it, and one it meets holds it (with no screen to hold
// at, the run goes on).
int StatusOfRunStoppedAt(const char* condition)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("VGA_SCREEN", "none", 1);
        setenv("VGA_STOP_AT", condition, 1);
        std::_Exit(pc::RunProgram([] {
            pc::BiosSetVideoMode(0x13);
            pc::StoreVideoByte(0x10, 1);
            return 0;
        }));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(RunEnd, StopAtIsRefusedFailedOrMet)
{
    const struct
    {
        const char* condition;
        int status;
    } cases[] = {{"store:nowhere", 2}, {"store:20", 1}, {"store:10", 0}, {"store:11", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatusOfRunStoppedAt(c.condition), c.status) << c.condition;
    }
}

} // namespace
