// Window tests skip themselves where there can be no window: a build without
// SDL2, or no Xvfb to give them a display.
#pragma once

#include "window/child_process.hpp"

#include <gtest/gtest.h>

namespace window_test {

class NeedsWindowScreen : public testing::Test
{
  protected:
    void SetUp() override
    {
        if (!WINDOW_SCREEN_BUILT) {
            GTEST_SKIP() << "built without SDL2: there is no window screen";
        }
        if (!OnPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
    }
};

} // namespace window_test
