// record's bash completion, completed as bash does on Tab with
// bash-completion loaded, in a folder of a few files.
#include "tests/support/command_output.hpp"
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuoted;

struct Completion
{
    const char* name;
    const char* line;
    const char* candidates; // sorted, one a line
};

const Completion Completions[] = {
    {"Program", "record pl", "plasma\n"},
    {"ProgramAtTheStart", "record ", "plasma\nstarfield\n"},
    // Files of the four formats and folders, not other files.
    {"FoldersAndPictures", "record plasma ", "shots\nx.png\n"},
    // A name being typed, with each format's extension.
    {"Extensions", "record plasma x.", "x.adapter\nx.gif\nx.mp4\nx.png\nx.webm\n"},
    {"AdapterExport", "record plasma shots/a.a", "shots/a.adapter\n"},
    {"ExtensionInAFolder", "record plasma shots/a.w", "shots/a.webm\n"},
    {"Option", "record --sc", "--scale\n"},
    // An option already given is not offered again; its value is skipped.
    {"OptionNotRepeated", "record --scale 4 --s", "--settled\n--stop-at\n"},
    {"ProgramAfterAnOption", "record --scale 4 ", "plasma\nstarfield\n"},
    // A what-if change each: offered again, its value skipped.
    {"WhatIfRepeated", "record --what-if 3C6=0F --w", "--what-if\n"},
    {"AspectValues", "record --aspect ", "4:3\nsquare\n"},
    {"TimeTyped", "record plasma x.gif --time-of-day ", ""},
};

class RecordCompletion : public testing::TestWithParam<Completion>
{
};

TEST_P(RecordCompletion, OffersWhatFitsTheWordBeingTyped)
{
    const char* const bash_completion = "/usr/share/bash-completion/bash_completion";
    if (!std::filesystem::exists(bash_completion)) {
        GTEST_SKIP() << "not checked: bash-completion is not installed";
    }
    const testing_support::ScratchFolder folder;
    std::filesystem::create_directory(folder.Path() / "shots");
    for (const char* name : {"x.png", "x.txt", "notes.txt"}) {
        std::ofstream(folder.Path() / name) << "x";
    }
    const auto completed = RunCommand(
        "cd " + ShellQuoted(folder.Path().string()) + " && " + ShellQuoted(COMPLETE_SCRIPT) + " " +
        ShellQuoted(COMPLETION_FILE) + " " + ShellQuoted(GetParam().line));
    EXPECT_EQ(completed.status, 0);
    EXPECT_EQ(completed.output, GetParam().candidates);
}

INSTANTIATE_TEST_SUITE_P(Lines, RecordCompletion, testing::ValuesIn(Completions),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
