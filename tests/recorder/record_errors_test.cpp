// What record does when it cannot do what it was asked: one line on standard
// error naming what was wrong, exit status 2 for usage and 1 for failures,
// and nothing left in the output's folder.
#include "tests/recorder/recording_support.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace recorder_test {
namespace {

struct FailureCase
{
    std::string name;
    std::vector<std::string> arguments; // "@" stands for the scratch folder
    int status;
    std::string message; // part of the one line
    std::string before_exec = {};
    bool empty_path = false; // no ffmpeg to be found
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class RecordFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(RecordFailure, SaysWhatWasWrongInOneLineAndLeavesNothing)
{
    const FailureCase& failure = GetParam();
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path() / "full");
    std::ofstream(scratch.Path() / "full" / "keep.txt") << "kept";
    std::ofstream(scratch.Path() / "a_file") << "not a folder";
    std::filesystem::create_symlink("a_file", scratch.Path() / "link.png");
    const auto before = scratch.Entries();
    std::vector<std::string> arguments;
    for (std::string argument : failure.arguments) {
        if (argument.starts_with("@")) {
            argument = scratch.Path().string() + argument.substr(1);
        }
        arguments.push_back(argument);
    }
    std::optional<std::vector<std::string>> environment;
    if (failure.empty_path) {
        environment = std::vector<std::string>{"PATH=" + scratch.Path().string()};
    }
    const Finished run = RunRecord(arguments, environment, failure.before_exec);

    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, failure.status);
    EXPECT_TRUE(run.errors.starts_with("record: ")) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find(failure.message), std::string::npos) << run.errors;
    EXPECT_EQ(scratch.Entries(), before);
    EXPECT_EQ(ReadFile(scratch.Path() / "full" / "keep.txt"), "kept");
}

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
    {"NegativeSeconds", {"plasma", "@/out.png", "--from", "-1"}, 2, "give emulated seconds"},
    {"ValueMissing", {"plasma", "@/out.png", "--to"}, 2, "--to needs a value"},
    {"FromAfterTo", {"plasma", "@/out.png", "--from", "5", "--to", "3"}, 2, "--from is after --to"},
    {"SpanAfterTheEnd",
     {"plasma", "@/out.png", "--from", "100"},
     1,
     "no graphics picture in the span"},
    {"MissingFolder", {"plasma", "@/nowhere/out.png"}, 1, "no folder"},
    {"FolderIsAFile", {"plasma", "@/a_file/out.gif"}, 1, "no folder"},
    {"FolderNotEmpty", {"plasma", "@/full/"}, 1, "is not an empty folder"},
    {"DiskFull", {"plasma", "@/out.gif"}, 1, "cannot write", "trap '' XFSZ; ulimit -f 100;"},
    {"DiskFullInFolder",
     {"plasma", "@/pictures/"},
     1,
     "cannot write",
     "trap '' XFSZ; ulimit -f 8;"},
    {"RepeatedOption", {"plasma", "@/out.png", "--to", "1", "--to=2"}, 2, "--to is given twice"},
    {"SymbolicLink", {"plasma", "@/link.png"}, 1, "link.png is a symbolic link"},
    {"ControlCharactersEscaped", {"plasma", "@/out\x1b[2J\n.jpg"}, 2, "out\\e[2J\\n.jpg: name a"},
    {"EncoderMissing", {"plasma", "@/out.mp4"}, 1, "install the package ffmpeg", "", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordFailure, testing::ValuesIn(Failures),
                         [](const auto& test) { return test.param.name; });

// An encoder that fails, here a stand-in that says why and exits 1: its last
// words are passed on.
TEST(RecordVideoFailure, FailingEncoderIsReportedAndItsFileRemoved)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path() / "bin");
    const auto fake = scratch.Path() / "bin" / "ffmpeg";
    std::ofstream(fake)
        << "#!/bin/sh\ncat >/dev/null\necho 'Unknown encoder libx264' >&2\nexit 1\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const Finished run =
        RunRecord({"plasma", scratch / "out.mp4", "--to", "1"},
                  std::vector<std::string>{"PATH=" + (scratch / "bin") + ":/bin:/usr/bin"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "record: ffmpeg failed to make " + (scratch / "out.mp4") +
                              ": Unknown encoder libx264\n");
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"bin"});
}

TEST(RecordFolderFailure, UnwritableFolderIsRefused)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root: every folder can be written";
    }
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path() / "locked");
    std::filesystem::permissions(scratch.Path() / "locked", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec);
    const Finished run = RunRecord({"plasma", scratch / "locked/out.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot write"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path() / "locked"));
}

} // namespace
} // namespace recorder_test
