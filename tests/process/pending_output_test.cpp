// Outputs that appear only whole: nothing under the name asked for until
// the commit, nothing at all when dropped, when a stopping signal arrived
// first, or when a fatal signal ends the process.
#include "process/pending_output.hpp"
#include "process/reported_error.hpp"
#include "process/stop_signals.hpp"
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace process {
namespace {

using testing_support::ReadFile;
using testing_support::ScratchFolder;

// Each test works in a scratch folder and judges an output by the folder's listing and contents.
// The commit and drop tests run in the test's own process. The signal tests run a helper in a
// death-test child, check how the child ended, and then list the folder from the parent, so
// anything the child left behind would show.
constexpr std::array<const char*, 2> FolderNames{"a.txt", "b.bin"};

std::span<const uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(PendingFile, AppearsWholeOnlyAtTheCommit)
{
    ScratchFolder scratch;
    const auto target = scratch.Path() / "out.txt";
    {
        PendingFile file(target);
        file.Write("whole", 5);
        file.Close();
        // While pending, the file sits beside its target under a dot name ending in the process
        // id: in process 4321 it is .out.txt.part-4321.
        EXPECT_EQ(scratch.Entries(),
                  std::vector<std::string>{".out.txt.part-" + std::to_string(getpid())});
        file.Commit();
    }
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(ReadFile(target), "whole");

    {
        PendingFile dropped(scratch.Path() / "dropped.txt");
        dropped.Write("half", 4);
    }
    // The second file was neither closed nor committed, so its destructor alone had to remove it.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"out.txt"});
}

TEST(PendingFolder, AppearsWholeOnlyAtTheCommit)
{
    ScratchFolder scratch;
    {
        PendingFolder folder(scratch.Path() / "state", FolderNames);
        folder.Write("a.txt", Bytes("first"));
        folder.Write("b.bin", Bytes("second"));
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "state"));
        folder.Commit();
    }
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"state"});
    EXPECT_EQ(ReadFile(scratch.Path() / "state" / "a.txt"), "first");
    EXPECT_EQ(ReadFile(scratch.Path() / "state" / "b.bin"), "second");

    {
        PendingFolder dropped(scratch.Path() / "dropped", FolderNames);
        dropped.Write("a.txt", Bytes("half"));
    }
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"state"});
}

// Uses write because stdio is not allowed inside a signal handler. Three digits are sent, so 130
// gives '1', '3', '0'; the array has no closing NUL, and sizeof is exactly the four bytes to send.
extern "C" void NoteStatus(int status)
{
    // The exit status the signal leaves, as the process would end with it.
    const char said[] = {static_cast<char>('0' + status / 100),
                         static_cast<char>('0' + status / 10 % 10),
                         static_cast<char>('0' + status % 10), '\n'};
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, said, sizeof said);
}

// Commits each kind after Ctrl-C, or SIGTERM, has arrived; says why each
// was refused, and drops them.
void TryToCommitAfter(int signal_number, const std::filesystem::path& folder)
{
    // Must exist before the raise: by default SIGINT or SIGTERM would end the child before it
    // tried to commit.
    const StopSignals signals(NoteStatus);
    PendingFile file(folder / "out.txt");
    PendingFolder state(folder / "state", FolderNames);
    state.Write("a.txt", Bytes("whole"));
    // raise returns only after a handler has run, so the status line comes before both refusals.
    raise(signal_number);
    // Each commit has its own try, so the file's refusal does not keep the folder's from being
    // tested.
    for (const std::function<void()>& commit : {std::function<void()>([&] { file.Commit(); }),
                                                std::function<void()>([&] { state.Commit(); })}) {
        try {
            commit();
        } catch (const ReportedError& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
}

// A separate function because _exit runs no destructors: the pending outputs are dropped when
// TryToCommitAfter returns, before the child ends. _exit does not flush stdio either, hence the
// fflush.
void CommitAfter(int signal_number, const std::filesystem::path& folder)
{
    TryToCommitAfter(signal_number, folder);
    std::fflush(stderr);
    _exit(0);
}

TEST(PendingOutput, NothingIsPutInPlaceOnceAStoppingSignalArrived)
{
    ScratchFolder scratch;
    const std::string folder = scratch.Path().string();
    // 130 is 128 plus SIGINT's 2; SIGTERM, 15, gives 143 below.
    EXPECT_EXIT(CommitAfter(SIGINT, scratch.Path()), testing::ExitedWithCode(0),
                "^130\ninterrupted: " + folder + "/out.txt was not put in place\ninterrupted: " +
                    folder + "/state was not put in place\n$");
    EXPECT_EXIT(CommitAfter(SIGTERM, scratch.Path()), testing::ExitedWithCode(0), "^143\n");
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{});
}

// Writes a little of each kind, then dies by `signal_number`.
void DieWhilePending(int signal_number, const std::filesystem::path& folder)
{
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // Were the signal inherited as ignored, raise would return and the child would exit with 0
    // instead of dying by it.
    signal(signal_number, SIG_DFL);
    PendingFile file(folder / "out.txt");
    file.Write("half", 4);
    file.Close();
    PendingFolder state(folder / "state", FolderNames);
    state.Write("a.txt", Bytes("half"));
    // Death by a signal unwinds nothing, so the destructors cannot be what clears the folder here.
    raise(signal_number);
    _exit(0);
}

TEST(PendingOutput, AFatalSignalLeavesNothing)
{
    for (const int signal_number : {SIGQUIT, SIGABRT, SIGUSR1}) {
        SCOPED_TRACE(sigabbrev_np(signal_number));
        // A new folder for each signal, so that one signal's leftovers cannot be blamed on the
        // next.
        ScratchFolder scratch;
        EXPECT_EXIT(DieWhilePending(signal_number, scratch.Path()),
                    testing::KilledBySignal(signal_number), "");
        EXPECT_EQ(scratch.Entries(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace process
