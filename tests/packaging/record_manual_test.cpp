// record(1) against record itself: the options its help names and its
// version.
#include "tests/support/command_output.hpp"
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuoted;

std::set<std::string> LongOptions(const std::string& text)
{
    static const std::regex option("--[a-z][a-z-]*[a-z]");
    std::set<std::string> options;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), option);
         match != std::sregex_iterator(); ++match) {
        options.insert(match->str());
    }
    return options;
}

TEST(RecordManual, NamesEveryOptionOfTheHelpAndNoOther)
{
    const auto help = RunCommand(ShellQuoted(RECORD_PROGRAM) + " --help");
    ASSERT_EQ(help.status, 0);
    // In roff a minus sign is written \-.
    const std::string page =
        std::regex_replace(testing_support::ReadFile(RECORD_MANUAL), std::regex(R"(\\-)"), "-");
    ASSERT_FALSE(page.empty()) << RECORD_MANUAL;

    const std::set<std::string> in_help = LongOptions(help.output);
    EXPECT_TRUE(in_help.contains("--version"));
    EXPECT_TRUE(in_help.contains("--xray"));
    EXPECT_EQ(LongOptions(page), in_help);
}

TEST(RecordVersion, PrintsTheProjectsVersionAndSucceeds)
{
    const auto run = RunCommand(ShellQuoted(RECORD_PROGRAM) + " --version");
    EXPECT_EQ(run.status, 0);
    // "record 1.0.0", or from a checkout "record 1.0.0+3f2a9c1".
    const std::string expected = "record " PROJECT_VERSION;
    EXPECT_TRUE(run.output == expected + "\n" || run.output.starts_with(expected + "+"))
        << run.output;
    EXPECT_TRUE(run.output.ends_with("\n") && run.output.find(' ', 7) == std::string::npos)
        << run.output;
}

} // namespace
