/*
 * Runs the package build and the queries on its result as shell commands; each test's set-up
 * judges the one build result kept for the process.
 */
#include "tests/packaging/package_fixture.hpp"

#include <sstream>

namespace package_testing {

using testing_support::CommandOutput;
using testing_support::CommandResult;
using testing_support::RunCommand;
using testing_support::ShellQuoted;

namespace {

const CommandResult& PackageBuild()
{
    // A failed build is kept too, not retried; stderr joins the output that SetUp prints.
    static const CommandResult build =
        RunCommand(ShellQuoted(BUILD_SCRIPT) + " " + ShellQuoted(Work.string()) + " 2>&1");
    return build;
}

} // namespace

bool OnPath(const std::string& tool)
{
    return RunCommand("command -v " + ShellQuoted(tool) + " >/dev/null").status == 0;
}

std::string Field(const std::string& name)
{
    std::string value = CommandOutput("dpkg-deb -f " + ShellQuoted(Deb.string()) + " " + name);
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final newline adds no empty line: "a\n\nb\n" gives "a", "", "b".
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

void Package::SetUp()
{
    const auto& build = PackageBuild();
    // Status 77 means skip, and returns before the assertion below would fail on it.
    if (build.status == 77) {
        GTEST_SKIP() << build.output;
    }
    ASSERT_EQ(build.status, 0) << build.output;
}

} // namespace package_testing
