// However record ends, nothing is left behind: a signal removes the pending
// output (a hidden file or folder) and ends the encoder. Ctrl-C, SIGTERM and
// SIGHUP end record with 128 + the signal, as they end the demos, up to the
// moment the output is in place; every other fatal signal ends it by that
// signal. And an existing empty folder is filled, not replaced.
#include "tests/recorder/recording_support.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace recorder_test {
namespace {

using emulator::Screen;

// A stand-in for ffmpeg: notes its process id and the signals it has
// blocked, then writes what it is fed to the output file, handed to it as
// its descriptor 3.
constexpr const char* FakeEncoder =
    "#!/bin/sh\n"
    // Read by the shell itself: a shell waiting for a
    // child may block signals meanwhile.
    "while read -r name mask; do\n"
    "  [ \"$name\" = SigBlk: ] && echo \"$mask\" > \"$ENCODER_PID_FILE.mask\"\n"
    "done < /proc/$$/status\n"
    "echo $$ > \"$ENCODER_PID_FILE\"\n"
    "exec cat >&3\n";

struct SignalCase
{
    std::string name;
    int signal;
    std::string output;
    bool exits; // with 128 + the signal; otherwise killed by it
};

void PrintTo(const SignalCase& signal_case, std::ostream* out)
{
    *out << signal_case.name;
}

class RecordSignal : public testing::TestWithParam<SignalCase>
{
};

// Whether anything has been written yet: a file with bytes in it, or a
// folder with an entry.
bool SomethingWritten(const std::filesystem::path& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::error_code error;
        if (entry.is_directory(error) ? !std::filesystem::is_empty(entry.path(), error)
                                      : entry.file_size(error) > 0) {
            return true;
        }
    }
    return false;
}

TEST_P(RecordSignal, RemovesThePendingOutputAndEndsTheEncoder)
{
    const SignalCase& signal_case = GetParam();
    ScratchFolder tools;
    ScratchFolder scratch;
    const auto fake = tools.Path() / "ffmpeg";
    std::ofstream(fake) << FakeEncoder;
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const std::string pid_file = tools / "encoder.pid";
    const std::string errors = tools / "errors.txt";
    // No core files from the signals that leave one.
    testing_support::ChildProcess record(
        {"/bin/sh", "-c", "ulimit -c 0; exec \"$0\" \"$@\"", RECORD_PROGRAM, "plasma",
         scratch / signal_case.output},
        {"PATH=" + tools.Path().string() + ":/bin:/usr/bin", "ENCODER_PID_FILE=" + pid_file},
        errors);
    ASSERT_TRUE(record.Started());
    const bool writing =
        testing_support::WaitUntil([&] { return SomethingWritten(scratch.Path()); },
                                   std::chrono::seconds(30), std::chrono::milliseconds(1));
    kill(record.Pid(), signal_case.signal);
    const auto outcome = record.WaitExit(std::chrono::seconds(60));
    const std::string said = ReadFile(errors);

    ASSERT_TRUE(writing) << "nothing was written";
    ASSERT_TRUE(outcome) << "still running after the signal";
    if (signal_case.exits) {
        ASSERT_TRUE(outcome->exited) << said;
        EXPECT_EQ(outcome->status, 128 + signal_case.signal);
        EXPECT_EQ(said, "record: interrupted; nothing was written\n");
    } else {
        ASSERT_FALSE(outcome->exited) << said;
        EXPECT_EQ(outcome->status, -signal_case.signal);
    }
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{});
    if (signal_case.output.ends_with(".mp4")) {
        pid_t encoder = 0;
        std::ifstream(pid_file) >> encoder;
        ASSERT_GT(encoder, 0);
        EXPECT_EQ(kill(encoder, 0), -1) << "the encoder goes on";
        EXPECT_EQ(errno, ESRCH);
        // Started with no signal blocked, so that Ctrl-C and a stop reach it.
        EXPECT_EQ(ReadFile(pid_file + ".mask"), "0000000000000000\n");
    }
}

const SignalCase Signals[] = {
    {"HangUpVideo", SIGHUP, "out.mp4", true},
    {"TerminateGif", SIGTERM, "out.gif", true},
    {"InterruptFolder", SIGINT, "pictures/", true},
    {"QuitVideo", SIGQUIT, "out.mp4", false},
    {"AbortGif", SIGABRT, "out.gif", false},
    {"SegmentationFaultFolder", SIGSEGV, "pictures/", false},
    {"UserSignalVideo", SIGUSR1, "out.mp4", false},
    {"UserSignalFolder", SIGUSR1, "pictures/", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordSignal, testing::ValuesIn(Signals),
                         [](const auto& test) { return test.param.name; });

// A stopping signal that reaches record as it writes its output at the end,
// after the run: held there (pause_at_fsync.cpp) until the signal has
// arrived, so that it always comes before the output is in place. It ends
// record as it does earlier in the run.
struct FinalWriteCase
{
    std::string name;
    int signal;
    std::string output;
};

void PrintTo(const FinalWriteCase& final_write, std::ostream* out)
{
    *out << final_write.name;
}

class RecordSignalAtTheFinalWrite : public testing::TestWithParam<FinalWriteCase>
{
};

TEST_P(RecordSignalAtTheFinalWrite, EndsWithItsStatusAndLeavesNothing)
{
    const FinalWriteCase& final_write = GetParam();
    if (final_write.output.ends_with(".mp4") && !testing_support::OnPath("ffmpeg")) {
        GTEST_SKIP() << "ffmpeg is not installed (apt-get install ffmpeg)";
    }
    ScratchFolder tools;
    ScratchFolder scratch;
    const std::string paused = tools / "paused";
    const std::string errors = tools / "errors.txt";
    // Preloaded after a sanitizer's runtime, which then must not insist on
    // coming first.
    const char* asan_options = std::getenv("ASAN_OPTIONS");
    testing_support::ChildProcess record(
        {RECORD_PROGRAM, "plasma", scratch / final_write.output, "--to", "1"},
        testing_support::EnvironmentWithout(
            {"LD_PRELOAD", "ASAN_OPTIONS"},
            {std::string("LD_PRELOAD=") + PAUSE_AT_FSYNC_LIBRARY, "PAUSE_AT_FSYNC=" + paused,
             std::string("ASAN_OPTIONS=") + (asan_options != nullptr ? asan_options : "") +
                 ":verify_asan_link_order=0"}),
        errors);
    ASSERT_TRUE(record.Started());
    const bool writing =
        testing_support::WaitUntil([&] { return std::filesystem::exists(paused); },
                                   std::chrono::seconds(60), std::chrono::milliseconds(5));
    kill(record.Pid(), final_write.signal);
    const auto outcome = record.WaitExit(std::chrono::seconds(60));
    const std::string said = ReadFile(errors);

    ASSERT_TRUE(writing) << "never reached its final write: " << said;
    ASSERT_TRUE(outcome) << "still running after the signal";
    ASSERT_TRUE(outcome->exited) << said;
    EXPECT_EQ(outcome->status, 128 + final_write.signal);
    EXPECT_EQ(said, "record: interrupted; nothing was written\n");
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{});
}

const FinalWriteCase FinalWrites[] = {
    {"InterruptPng", SIGINT, "out.png"},
    {"TerminateAdapter", SIGTERM, "out.adapter"},
    {"HangUpGif", SIGHUP, "out.gif"},
    {"InterruptVideo", SIGINT, "out.mp4"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordSignalAtTheFinalWrite, testing::ValuesIn(FinalWrites),
                         [](const auto& test) { return test.param.name; });

struct FolderState
{
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    bool operator==(const FolderState&) const = default;
};

FolderState StateOf(const std::filesystem::path& folder)
{
    struct stat status
    {
    };
    if (stat(folder.c_str(), &status) != 0) {
        return {};
    }
    return {status.st_ino, status.st_mode, status.st_uid};
}

// The folder the user made stays that folder, with its mode: the pictures
// are moved into it, and a failed recording leaves it empty.
TEST(RecordIntoEmptyFolder, FillsTheFolderItselfAndEmptiesItOnFailure)
{
    ScratchFolder scratch;
    const auto folder = scratch.Path() / "mine";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    const FolderState before = StateOf(folder);

    const Finished failed = RunRecord({"plasma", folder.string() + "/", "--from", "100"});
    EXPECT_EQ(failed.status, 1) << failed.errors;
    EXPECT_EQ(StateOf(folder), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    const Finished run = RunRecord({"plasma", folder.string() + "/", "--from", "23"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(StateOf(folder), before);
    const size_t pictures =
        AdapterPictures(runs::Program::Plasma, Noon, Screen::Scan::AsTheBeamShows, 23).size();
    ASSERT_GT(pictures, 2u);
    std::vector<std::string> expected;
    for (size_t i = 1; i <= pictures; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%06zu.png", i);
        expected.push_back(name);
    }
    expected.push_back("index.tsv");
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
}

} // namespace
} // namespace recorder_test
