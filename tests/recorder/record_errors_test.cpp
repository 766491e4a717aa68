// What record does when it cannot do what it was asked: one line on standard
// error naming what was wrong, exit status 2 for usage and 1 for failures,
// and nothing left in the output's folder.
#include "tests/recorder/recording_support.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recorder_test {
namespace {

// Runs the recorder as a child process and checks how it fails: its exit status, the text on
// standard error and what remains on disk. Usage and file problems are rows of one table, passed
// one by one to a parameterised test that first fills a fresh scratch folder with obstacles and
// compares its entries before and after the run. The failures a row cannot express have tests of
// their own: a failing encoder and a full disk put a fake ffmpeg or a tiny tmpfs in place, and
// files appearing mid-run need the child stopped and continued by signals.
struct FailureCase
{
    std::string name;
    std::vector<std::string> arguments; // "@" stands for the scratch folder
    int status;
    std::string message; // part of the one line
    // Shell text run ahead of record, so a row brings its own separator at the end, as in "ulimit
    // -f 100;".
    std::string before_exec = {};
    bool empty_path = false; // no ffmpeg to be found
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

// Empty because the scratch folder is made in the test body, which gives each row a new one and
// lets no row see another's leftovers.
class RecordFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(RecordFailure, SaysWhatWasWrongInOneLineAndLeavesNothing)
{
    const FailureCase& failure = GetParam();
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path() / "full");
    std::filesystem::create_directory(scratch.Path() / "full.adapter");
    // The temporary stream is destroyed at the semicolon, so the file is flushed and closed before
    // record starts.
    std::ofstream(scratch.Path() / "full" / "keep.txt") << "kept";
    std::ofstream(scratch.Path() / "a_file") << "not a folder";
    // A relative target is resolved from the folder that holds the link, so this points at the
    // a_file beside it.
    std::filesystem::create_symlink("a_file", scratch.Path() / "link.png");
    // A link to itself: resolving any path through it fails with ELOOP, whose system text is what
    // the FolderLoop rows look for.
    std::filesystem::create_symlink("loop", scratch.Path() / "loop");
    // Nothing reads this FIFO, so a plain blocking open for writing would hang the run instead of
    // failing.
    ASSERT_EQ(mkfifo((scratch / "fifo.gif").c_str(), 0600), 0);
    // Taken after the obstacles are in place and before the run, so the later comparison shows
    // just what record added or removed.
    const auto before = scratch.Entries();
    std::vector<std::string> arguments;
    for (std::string argument : failure.arguments) {
        // Replaced at the start of an argument and nowhere else: "@/out.png" becomes the scratch
        // path followed by "/out.png", while "16:9" or "--scale=0" passes through as it is.
        if (argument.starts_with("@")) {
            argument = scratch.Path().string() + argument.substr(1);
        }
        arguments.push_back(argument);
    }
    std::optional<std::vector<std::string>> environment;
    if (failure.empty_path) {
        // The search path is a folder without an ffmpeg. Leaving PATH unset would not do, since a
        // program search may then fall back to a default path and find an installed one.
        environment = std::vector<std::string>{"PATH=" + scratch.Path().string()};
    }
    const Finished run = RunRecord(arguments, environment, failure.before_exec);

    // The status means something only if the process ended by itself and not by a signal, so the
    // test stops here otherwise.
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, failure.status);
    EXPECT_TRUE(run.errors.starts_with("record: ")) << run.errors;
    // Exactly one newline also proves the escaping: in ControlCharactersEscaped the name itself
    // holds a newline, which would make two if it were printed raw.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find(failure.message), std::string::npos) << run.errors;
    EXPECT_EQ(scratch.Entries(), before);
    // Entries gives the names at the top level, so a change inside "full" has to be looked for
    // separately.
    EXPECT_EQ(ReadFile(scratch.Path() / "full" / "keep.txt"), "kept");
    // A regular file renamed over the FIFO would leave the list of names equal, hence the check of
    // its type.
    EXPECT_TRUE(std::filesystem::is_fifo(scratch.Path() / "fifo.gif"));
}

// Rows with status 2 are refused for their arguments, rows with status 1 fail on the folder, the
// file, the span or the encoder. In the DiskFull rows ulimit caps the size of a written file.
// Passing the cap normally kills the process with SIGXFSZ, but the empty trap makes the shell
// ignore that signal, a setting that survives exec, so the write returns an error that record can
// report.
const FailureCase Failures[] = {
    {"UnknownProgram",
     {"tetris", "@/out.png"},
     2,
     "unknown program tetris: give starfield or plasma"},
    {"UnknownExtension", {"plasma", "@/out.jpg"}, 2, "name a .png, .gif, .mp4 or .webm file"},
    {"NoOutput", {"plasma"}, 2, "give a program and an output"},
    {"UnknownOption", {"plasma", "@/out.png", "--fast"}, 2, "unknown option --fast"},
    {"ScaleNotANumber",
     {"plasma", "@/out.png", "--scale", "two"},
     2,
     "--scale two: give a whole number from 1 to 10"},
    {"ScaleZero", {"plasma", "@/out.png", "--scale=0"}, 2, "--scale 0"},
    {"VideoAtScaleOne", {"plasma", "@/out.mp4", "--scale", "1"}, 2, "video needs 2 or more"},
    {"AspectUnknown", {"plasma", "@/out.gif", "--aspect", "16:9"}, 2, "give 4:3 or square"},
    {"TimeOfDayMalformed",
     {"starfield", "@/out.png", "--time-of-day", "25:00:00.00"},
     2,
     "give HH:MM:SS.hh"},
    {"NegativeSeconds",
     {"plasma", "@/out.png", "--from", "-1"},
     2,
     "--from -1: give emulated seconds from 0 to 1000000"},
    {"ToBeyondTheLatest",
     {"plasma", "@/out.png", "--to", "1e7"},
     2,
     "--to 1e7: give emulated seconds from 0 to 1000000"},
    {"FromBeyondTheLatest",
     {"plasma", "@/out.png", "--from=1000000.5"},
     2,
     "--from 1000000.5: give emulated seconds from 0 to 1000000"},
    {"ValueMissing", {"plasma", "@/out.png", "--to"}, 2, "--to needs a value"},
    {"FromAfterTo", {"plasma", "@/out.png", "--from", "5", "--to", "3"}, 2, "--from is after --to"},
    {"SpanAfterTheEnd",
     {"plasma", "@/out.png", "--from", "100"},
     1,
     "no graphics picture in the span"},
    {"MissingFolder", {"plasma", "@/nowhere/out.png"}, 1, "no folder"},
    {"FolderIsAFile", {"plasma", "@/a_file/out.gif"}, 1, "no folder"},
    // What the system says about a folder it cannot reach, for each kind
    // of output.
    {"FolderLoopPng", {"plasma", "@/loop/out.png"}, 1, "Too many levels of symbolic links"},
    {"FolderLoopGif", {"plasma", "@/loop/out.gif"}, 1, "Too many levels of symbolic links"},
    {"FolderLoopPictures", {"plasma", "@/loop/frames/"}, 1, "Too many levels of symbolic links"},
    {"FolderLoopAdapter", {"plasma", "@/loop/x.adapter"}, 1, "Too many levels of symbolic links"},
    {"FolderNotEmpty", {"plasma", "@/full/"}, 1, "is not an empty folder"},
    {"DiskFull", {"plasma", "@/out.gif"}, 1, "cannot write", "trap '' XFSZ; ulimit -f 100;"},
    {"DiskFullInFolder",
     {"plasma", "@/pictures/"},
     1,
     "cannot write",
     "trap '' XFSZ; ulimit -f 8;"},
    {"RepeatedOption", {"plasma", "@/out.png", "--to", "1", "--to=2"}, 2, "--to is given twice"},
    {"SwitchGivenAValue", {"plasma", "@/out.png", "--xray=off"}, 2, "--xray takes no value"},
    {"SettledGivenAValue", {"plasma", "@/out.png", "--settled=no"}, 2, "--settled takes no value"},
    {"RepeatedSwitch", {"plasma", "@/out.png", "--xray", "--xray"}, 2, "--xray is given twice"},
    {"AspectWithXray",
     {"plasma", "@/out.gif", "--xray", "--aspect", "4:3"},
     2,
     "--aspect does not apply to --xray"},
    {"XrayBeyondTheLargestSize",
     {"plasma", "@/out.webm", "--scale", "5", "--xray"},
     2,
     "--scale 5: with --xray give 1 to 4"},
    {"XrayWithAdapter",
     {"plasma", "@/out.adapter", "--xray"},
     2,
     "--xray does not apply to NAME.adapter"},
    {"ScaleWithAdapter",
     {"plasma", "@/out.adapter", "--scale=2"},
     2,
     "--scale does not apply to NAME.adapter"},
    {"AspectWithAdapter",
     {"plasma", "@/out.adapter/", "--aspect", "square"},
     2,
     "--aspect does not apply to NAME.adapter"},
    {"AdapterSpanAfterTheEnd",
     {"plasma", "@/out.adapter", "--from", "100"},
     1,
     "no graphics picture in the span"},
    {"WhatIfWithGif",
     {"plasma", "@/out.gif", "--what-if", "3D4[0C]=10"},
     2,
     "--what-if applies to NAME.png only"},
    {"WhatIfWithAdapter",
     {"plasma", "@/out.adapter", "--what-if=3C6=0F"},
     2,
     "--what-if applies to NAME.png only"},
    {"WhatIfMalformed",
     {"plasma", "@/out.png", "--what-if", "3D4[0C]=10", "--what-if", "3D5[0C]=10"},
     2,
     "--what-if 3D5[0C]=10: 3D5 is the data port of 3D4"},
    {"WhatIfMissingValue", {"plasma", "@/out.png", "--what-if"}, 2, "--what-if needs a value"},
    {"AdapterExists", {"plasma", "@/full.adapter"}, 1, "full.adapter exists"},
    {"SymbolicLink", {"plasma", "@/link.png"}, 1, "link.png is a symbolic link"},
    {"Fifo", {"plasma", "@/fifo.gif"}, 1, "fifo.gif is a FIFO"},
    {"ControlCharactersEscaped", {"plasma", "@/out\x1b[2J\n.jpg"}, 2, "out\\e[2J\\n.jpg: name a"},
    {"EncoderMissing", {"plasma", "@/out.mp4"}, 1, "install the package ffmpeg", "", true},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, RecordFailure, testing::ValuesIn(Failures),
                         [](const auto& test) { return test.param.name; });

// An encoder that fails, here a stand-in that says why and exits 1: its last
// words are passed on.
TEST(RecordVideoFailure, FailingEncoderIsReportedAndItsFileRemoved)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path() / "bin");
    const auto fake = scratch.Path() / "bin" / "ffmpeg";
    // The script reads its input to the end before it fails, so the writer does not meet a closed
    // pipe first and the reason reported is the script's own.
    std::ofstream(fake)
        << "#!/bin/sh\ncat >/dev/null\necho 'Unknown encoder libx264' >&2\nexit 1\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const Finished run =
        RunRecord({"plasma", scratch / "out.mp4", "--to", "1"},
                  std::vector<std::string>{"PATH=" + (scratch / "bin") + ":/bin:/usr/bin"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "record: ffmpeg failed to make " + (scratch / "out.mp4") +
                              ": Unknown encoder libx264\n");
    // The output's own name and any temporary one must be gone, leaving the folder the test made.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"bin"});
}

// A small file system of its own, where the test may mount one (as root);
// unmounted before its folder goes.
class SmallFileSystem
{
  public:
    // A refused mount is not an error here: the folder remains as an ordinary one without a limit,
    // and the caller has to ask Mounted() which of the two it got.
    SmallFileSystem(const std::filesystem::path& folder, uintmax_t bytes) : folder_(folder)
    {
        std::filesystem::create_directory(folder);
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_) {
            // A lazy unmount detaches the folder at once even if something still holds a file open
            // there, where a plain one would fail as busy.
            umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same folder a second time.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Mounted() const { return mounted_; }

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

// The disk fills as ffmpeg writes the video's end, the index an MP4 cannot
// be played without: ffmpeg says so, yet exits with 0. The recording fails
// with its reason and leaves nothing. On a tmpfs a page short of the whole
// video where the test may mount one, else with a stand-in that does what
// ffmpeg does there.
TEST(RecordVideoFailure, DiskFullAtTheEndIsReportedAndLeavesNothing)
{
    if (system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed (apt-get install ffmpeg)";
    }
    ScratchFolder scratch;
    // Both runs differ in the output's name alone, and the time of day is fixed, so the size of
    // the first video foretells that of the second.
    auto arguments = [](const std::string& output) {
        return std::vector<std::string>{"starfield", output, "--time-of-day", "12:00:00.00",
                                        "--to",      "1",    "--scale",       "2"};
    };
    const Finished whole = RunRecord(arguments(scratch / "whole.mp4"));
    ASSERT_EQ(whole.status, 0) << whole.errors;
    constexpr uintmax_t Page = 4096;
    // Integer division drops the unfinished last page. A video of 70000 bytes gives 17 pages, so
    // the limit is 16 * 4096 = 65536 bytes and the last 4464 do not fit. The video has to fill at
    // least two pages, as tmpfs takes a size of 0 for no limit.
    const uintmax_t pages = std::filesystem::file_size(scratch.Path() / "whole.mp4") / Page;
    // Declared after scratch and so destroyed before it, which takes the mount away while its
    // folder still exists.
    const SmallFileSystem small(scratch.Path() / "small", (pages - 1) * Page);
    std::optional<std::vector<std::string>> environment;
    if (!small.Mounted()) {
        std::filesystem::create_directory(scratch.Path() / "bin");
        const auto fake = scratch.Path() / "bin" / "ffmpeg";
        // Descriptor 3 receives some bytes first, so there is a partly written output to clean up
        // as well as an error to report.
        std::ofstream(fake) << "#!/bin/sh\ncat >/dev/null\nhead -c 5000 /dev/zero >&3\n"
                               "echo 'Error writing trailer of file:/dev/fd/3: No space left on "
                               "device' >&2\nexit 0\n";
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
        environment = {"PATH=" + (scratch / "bin") + ":/bin:/usr/bin"};
    }
    const Finished run = RunRecord(arguments(scratch / "small/x.mp4"), environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "record: ffmpeg failed to make " + (scratch / "small/x.mp4") +
                              ": Error writing trailer of the video: No space left on device\n");
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path() / "small"));
}

bool HoldsHiddenOutput(const std::filesystem::path& folder)
{
    // With an error code, a folder that does not exist yet gives an empty iteration instead of an
    // exception, and the caller can simply ask again.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().find(".part-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Files another program writes into the output folder during the run stay
// as they are: the recording fails rather than replace them, and takes what
// it wrote away. The run is stopped once its hidden folder is there, the
// other program's files are written, and the run goes on.
TEST(RecordFolderFailure, FilesThatAppearDuringTheRunAreNotReplaced)
{
    // The hidden folder lies inside an output folder that already exists, but beside one that is
    // still to be made, so both places are tried.
    for (const bool existing : {true, false}) {
        ScratchFolder scratch;
        // The error file is kept apart so that scratch holds nothing but what record and the other
        // program put there.
        ScratchFolder own;
        const auto folder = scratch.Path() / "f";
        if (existing) {
            std::filesystem::create_directory(folder);
        }
        testing_support::ChildProcess record({RECORD_PROGRAM, "plasma", folder.string() + "/"},
                                             testing_support::EnvironmentWithout({}),
                                             own / "errors.txt");
        ASSERT_TRUE(record.Started());
        // Polling every millisecond leaves record little time to go on between making its hidden
        // folder and being stopped.
        const bool hidden = testing_support::WaitUntil(
            [&] { return HoldsHiddenOutput(existing ? folder : scratch.Path()); },
            std::chrono::seconds(30), std::chrono::milliseconds(1));
        // Sent before the result of the wait is checked, so that no time is lost while record is
        // still running.
        kill(record.Pid(), SIGSTOP);
        ASSERT_TRUE(hidden) << existing;
        // An index already in place would mean the recording was finished, and the files below
        // would then no longer appear during it.
        ASSERT_FALSE(std::filesystem::exists(folder / "index.tsv")) << "ended before the stop";
        // Does nothing if the folder is there, so it serves both rounds.
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "000001.png") << "theirs";
        std::ofstream(folder / "index.tsv") << "theirs too";
        kill(record.Pid(), SIGCONT);
        const auto outcome = record.WaitExit(std::chrono::seconds(120));
        const std::string said = ReadFile(own / "errors.txt");

        ASSERT_TRUE(outcome && outcome->exited) << said;
        EXPECT_EQ(outcome->status, 1);
        EXPECT_NE(said.find("appeared during the recording"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // Comparing inside EXPECT_TRUE keeps the bytes of a whole PNG out of the test's output if
        // this fails.
        EXPECT_TRUE(ReadFile(folder / "000001.png") == "theirs");
        EXPECT_TRUE(ReadFile(folder / "index.tsv") == "theirs too");
        std::vector<std::string> inside;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            inside.push_back(entry.path().filename().string());
        }
        // Directory iteration has no set order, so the names are sorted before they are compared.
        std::sort(inside.begin(), inside.end());
        EXPECT_TRUE(inside == (std::vector<std::string>{"000001.png", "index.tsv"}))
            << inside.size() << " entries";
        // In the round with a new folder the hidden one stood next to "f", and this shows that it
        // is gone.
        EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"f"});
    }
}

TEST(RecordFolderFailure, UnwritableFolderIsRefused)
{
    // Permission bits do not hold root back, so the folder below would not be locked for it.
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root: every folder can be written";
    }
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path() / "locked");
    // Read and execute remain so that the folder can be entered and listed, which the final
    // is_empty needs; creating a file in it is what fails.
    std::filesystem::permissions(scratch.Path() / "locked", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec);
    const Finished run = RunRecord({"plasma", scratch / "locked/out.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot write"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path() / "locked"));
}

} // namespace
} // namespace recorder_test
