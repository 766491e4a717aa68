// A finger on the page's X-ray in headless Chromium, at a phone's size: a
// tap probes and the probe stays once the finger is lifted, a drag probes
// as it goes, and the probe's box shows every line of the longest probe
// without changing its size.
#include "tests/web/page_session.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace browser_test {
namespace {

using testing::IsEmpty;
using testing::StartsWith;

using BrowserTouchTest = PageTest;

TEST_F(BrowserTouchTest, ATapKeepsTheProbeADragProbesAndTheBoxHoldsEveryLine)
{
    // The plasma stores every pixel of every frame: a pixel's probe runs to
    // its longest, ending with whether the picture shows the store.
    const PageSession session("touch", "time=12:00:00.00&xray=on",
                              {"plasma", "--touch", "--viewport=390,844,3"});
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    const std::string key = "run.plasma.touch.";
    // Each read a picture after the finger was lifted: the probe the
    // machine keeps for the next picture.
    EXPECT_THAT(session.Value(key + "tap.probe"), StartsWith("PICTURE PIXEL X 10 Y 20 "));
    EXPECT_THAT(session.Value(key + "drag.probe"), StartsWith("PICTURE PIXEL X 90 Y 120 "));
    EXPECT_GE(session.Number(key + "tap.lines"), 4) << "not the probe of a stored pixel";

    // The box's content height against its own; the same box for each.
    double box_height = -1;
    for (const char* what : {"tap", "drag", "longest"}) {
        SCOPED_TRACE(what);
        std::istringstream box(session.Value(key + what + ".box"));
        double content = -1;
        double height = -1;
        box >> content >> height;
        ASSERT_GT(height, 0);
        EXPECT_LE(content, height) << "lines cut off";
        if (box_height < 0) {
            box_height = height;
        }
        EXPECT_EQ(height, box_height) << "the box changed its size";
    }
    EXPECT_EQ(session.Number("run.plasma.exit_code"), 0);
}

} // namespace
} // namespace browser_test
