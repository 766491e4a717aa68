// A fatal signal runs the undo steps registered, newest first, and the
// process then dies by it, whatever handled it before; a signal the
// process was started to ignore stays ignored. Each case runs in
// a child of its own (a death test), which says on standard error what it
// undid.
#include "process/fatal_signals.hpp"
#include "process/signal_lists.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace process {
namespace {

void Say(const void* words)
{
    const auto* text = static_cast<const char*>(words);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

// In the child: no core file, and `signal_number` as a process starts
// with it (a sanitizer may have taken some).
void Prepare(int signal_number)
{
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    signal(signal_number, SIG_DFL);
}

void UndoThreeDropOneAndRaise(int signal_number)
{
    Prepare(signal_number);
    UndoOnFatalSignal first;
    UndoOnFatalSignal second;
    UndoOnFatalSignal third;
    first.Hold(Say, "undid first\n");
    second.Hold(Say, "undid second\n");
    third.Hold(Say, "undid third\n");
    second.Drop();
    raise(signal_number);
    _exit(0);
}

class FatalSignal : public testing::TestWithParam<int>
{
};

TEST_P(FatalSignal, UndoesNewestFirstThenEndsTheProcess)
{
    const int signal_number = GetParam();
    EXPECT_EXIT(UndoThreeDropOneAndRaise(signal_number), testing::KilledBySignal(signal_number),
                "^undid third\nundid first\n$");
}

// One of each kind: sent from outside, and brought on by the process.
INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal,
                         testing::Values(SIGQUIT, SIGUSR1, SIGPWR, SIGABRT, SIGSEGV, SIGXFSZ),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

TEST(FatalSignals, EveryListedSignalEndsAProcessByDefault)
{
    for (const int signal_number : FatalSignals) {
        SCOPED_TRACE(sigabbrev_np(signal_number));
        EXPECT_EXIT(
            {
                Prepare(signal_number);
                raise(signal_number);
                _exit(0);
            },
            testing::KilledBySignal(signal_number), "");
    }
}

TEST(FatalSignals, AnIgnoredSignalStaysIgnoredAndUndoesNothing)
{
    EXPECT_EXIT(
        {
            signal(SIGUSR2, SIG_IGN);
            UndoOnFatalSignal undo;
            undo.Hold(Say, "undid\n");
            raise(SIGUSR2);
            _exit(3);
        },
        testing::ExitedWithCode(3), "^$");
}

extern "C" void EndWithSeven(int)
{
    Say("the handler before\n");
    _exit(7);
}

TEST(FatalSignals, EndTheProcessOverAHandlerInstalledBefore)
{
    EXPECT_EXIT(
        {
            signal(SIGUSR2, EndWithSeven);
            UndoOnFatalSignal undo;
            undo.Hold(Say, "undid\n");
            raise(SIGUSR2);
            _exit(0);
        },
        testing::KilledBySignal(SIGUSR2), "^undid\n$");
}

TEST(FatalSignals, HandledOnlyWhileAStepIsHeldAndTheHandlerBeforePutBack)
{
    auto handler = [] {
        struct sigaction current
        {
        };
        sigaction(SIGUSR2, nullptr, &current);
        return current.sa_handler;
    };
    signal(SIGUSR2, EndWithSeven);
    {
        UndoOnFatalSignal first;
        UndoOnFatalSignal second;
        first.Hold(Say, "");
        second.Hold(Say, "");
        EXPECT_NE(handler(), EndWithSeven);
        first.Drop();
        EXPECT_NE(handler(), EndWithSeven);
    }
    EXPECT_EQ(handler(), EndWithSeven);
    signal(SIGUSR2, SIG_DFL);
}

} // namespace
} // namespace process
