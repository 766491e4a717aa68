// Holding the page's run in headless Chromium: a text that names no
// condition is refused on the status line, line:100 typed into the "stop
// at" form holds the run at scan line 100, the Line button (shown while
// held) steps to scan line 101, and a click on the held X-ray's picture
// pixel (10, 20) arms the next store there: mode 13h keeps it at offset
// 20 * 320 + 10 = 6410, hex 190A.
#include "tests/web/page_session.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace browser_test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

using BrowserHoldTest = PageTest;

TEST_F(BrowserHoldTest, TheFormHoldsTheRunALineStepsOnAndAClickArmsAStore)
{
    const PageSession session("hold", "clock=virtual&time=12:00:00.00&xray=on",
                              {"starfield", "--hold"});
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    const std::string key = "run.starfield.hold.";
    EXPECT_THAT(session.Value(key + "refused"), HasSubstr("no condition to stop at: give store:"));
    EXPECT_THAT(session.Value(key + "held"), HasSubstr("held at line:100, scan line 100:"));
    EXPECT_EQ(session.Value(key + "line_button_shown"), "true");
    EXPECT_THAT(session.Value(key + "stepped"),
                HasSubstr("held at next scan line, scan line 101:"));
    EXPECT_THAT(session.Value(key + "clicked"), HasSubstr("stop at store:190a"));
    EXPECT_EQ(session.Number("run.starfield.exit_code"), 0);
}

} // namespace
} // namespace browser_test
