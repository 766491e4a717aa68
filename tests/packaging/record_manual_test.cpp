// record(1) against record itself: the options its help names and its
// version.
#include "tests/support/command_output.hpp"
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuoted;

// Runs the record program and compares what it prints with its manual page and the project's
// version. The help text and the page pass through the same option scanner, so each becomes a set
// and the two can be compared directly. The page must first have its escaped minus signs made
// plain, or the scanner would miss options written that way.
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

// Every "--word" or "--two-words" in `text`, ending in a letter.
std::set<std::string> LongOptions(const std::string& text)
{
    std::set<std::string> options;
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        size_t end = at + 2;
        while (end < text.size() && (IsLower(text[end]) || text[end] == '-')) {
            ++end;
        }
        // Drops dashes that trail a word, and shrinks a rule such as "-----" to nothing, so it
        // yields no option.
        while (end > at + 2 && text[end - 1] == '-') {
            --end;
        }
        if (end > at + 2 && IsLower(text[at + 2])) {
            options.insert(text.substr(at, end - at));
        }
    }
    return options;
}

// In roff a minus sign is written \-.
std::string WithPlainMinus(std::string page)
{
    // After the erase, `at` stands on the minus itself, so the search goes on from there:
    // "\-\-xray" becomes "--xray" in two rounds.
    for (size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) {
        page.erase(at, 1);
    }
    return page;
}

TEST(RecordManual, NamesEveryOptionOfTheHelpAndNoOther)
{
    const auto help = RunCommand(ShellQuoted(RECORD_PROGRAM) + " --help");
    ASSERT_EQ(help.status, 0);
    const std::string page = WithPlainMinus(testing_support::ReadFile(RECORD_MANUAL));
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
    // "record " is seven characters long, so the search from 7 finds a space inside the version or
    // after it.
    EXPECT_TRUE(run.output.ends_with("\n") && run.output.find(' ', 7) == std::string::npos)
        << run.output;
}

} // namespace
