// Window tests skip themselves where there can be no window: no Xvfb to give
// them a display. (A build without SDL2 leaves them out.)
#pragma once

#include "runs/program_run.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/files.hpp"
#include "tests/support/wait.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace window_test {

using testing_support::ChildProcess;
using testing_support::EnvironmentWithout;
using testing_support::OnPath;
using testing_support::ReadFile;

// Where the build put the program.
inline std::string PathOf(runs::Program program)
{
    return std::string(PROGRAM_DIR) + "/" + std::string(runs::NameOf(program));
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

// How many pixels of `picture` the window does not show where an unscaled,
// centred copy would lie, counted in every `every`th row.
inline size_t CentredMismatches(const Image& window, const Image& picture, int every = 1)
{
    const int left = (window.width - picture.width) / 2;
    const int top = (window.height - picture.height) / 2;
    if (left < 0 || top < 0) {
        return static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    }
    size_t wrong = 0;
    for (int y = 0; y < picture.height; y += every) {
        for (int x = 0; x < picture.width; ++x) {
            wrong +=
                !std::equal(picture.At(x, y), picture.At(x, y) + 3, window.At(left + x, top + y));
        }
    }
    return wrong;
}

} // namespace window_test
