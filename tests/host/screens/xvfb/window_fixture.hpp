// Window tests skip themselves where there can be no window: no Xvfb to give
// them a display. (A build without SDL2 leaves them out.)
#pragma once

#include "runs/program_run.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/files.hpp"
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>

#include <string>

namespace window_test {

using testing_support::ChildProcess;
using testing_support::EnvironmentWithout;
using testing_support::OnPath;
using testing_support::ReadFile;

// Where the build put the program.
inline std::string PathOf(console::Program program)
{
    return std::string(PROGRAM_DIR) + "/" + std::string(console::NameOf(program));
}

class NeedsWindowScreen : public testing::Test
{
  protected:
    void SetUp() override
    {
        if (!OnPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
    }
};

} // namespace window_test
