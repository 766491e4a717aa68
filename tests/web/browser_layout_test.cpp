// The page's layout in headless Chromium at a desktop's and a phone's
// size: the X-ray is enlarged by whole numbers of device pixels where the
// screen is wide enough for it, the registers' text never covers it, and
// no button lies off the screen.
#include "tests/web/page_session.hpp"
#include "xray/xray_composer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace browser_test {
namespace {

using testing::IsEmpty;

struct Viewport
{
    unsigned width;
    unsigned height;
    double ratio; // device pixels a CSS pixel
};

std::string Describe(const Viewport& viewport)
{
    std::ostringstream text;
    text << viewport.width << "x" << viewport.height << "@" << viewport.ratio;
    return text.str();
}

// Left, top, width and height in CSS pixels.
struct Box
{
    double left = 0;
    double top = 0;
    double width = -1;
    double height = -1;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

Box BoxOf(const std::string& value)
{
    Box box;
    std::istringstream(value) >> box.left >> box.top >> box.width >> box.height;
    return box;
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

using BrowserLayoutTest = PageTest;

TEST_F(BrowserLayoutTest, TheXrayIsEnlargedWholeUncoveredAndEveryButtonIsOnTheScreen)
{
    // Desktops, one of them at twice the pixels a CSS pixel, and a phone.
    const Viewport viewports[] = {{1280, 1024, 1}, {1920, 1080, 1}, {1280, 1024, 2}, {390, 844, 3}};
    for (const Viewport& viewport : viewports) {
        const std::string name = Describe(viewport);
        SCOPED_TRACE(name);
        std::ostringstream size;
        size << "--viewport=" << viewport.width << "," << viewport.height << "," << viewport.ratio;
        const PageSession session("layout_" + name, "xray=on",
                                  {"starfield@30", "--layout", size.str()});
        ASSERT_TRUE(session.Succeeded()) << session.Errors();
        EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
        ASSERT_EQ(session.Value("layout.picture"), "800 600") << "the X-ray is not shown";

        const Box canvas = BoxOf(session.Value("layout.canvas"));
        const Box registers = BoxOf(session.Value("layout.registers"));
        ASSERT_GT(registers.width, 0) << "the registers' text is not shown";
        EXPECT_FALSE(Overlap(canvas, registers));

        // Wherever the X-ray's pixels fit one device pixel each, a whole
        // number of device pixels each (to within the browser's layout
        // unit, a 64th of a CSS pixel), and one CSS pixel or more where
        // those fit.
        if (viewport.width * viewport.ratio >= xray::Width) {
            const double across = canvas.width * viewport.ratio / xray::Width;
            const double down = canvas.height * viewport.ratio / xray::Height;
            const double whole = std::round(across);
            const double unit = viewport.ratio / 64;
            EXPECT_GE(whole, 1);
            EXPECT_NEAR(canvas.width * viewport.ratio, whole * xray::Width, unit)
                << "device pixels an X-ray pixel across: " << across;
            EXPECT_NEAR(canvas.height * viewport.ratio, whole * xray::Height, unit)
                << "device pixels an X-ray pixel down: " << down;
        }
        if (viewport.width >= xray::Width) {
            EXPECT_GE(canvas.width, xray::Width) << "smaller than one CSS pixel each";
        }
        EXPECT_LE(canvas.Right(), viewport.width);

        const auto buttons = session.ValuesUnder("layout.button.");
        EXPECT_GE(buttons.size(), 4u);
        for (const auto& [id, value] : buttons) {
            const Box button = BoxOf(value);
            EXPECT_TRUE(button.left >= 0 && button.top >= 0 && button.Right() <= viewport.width &&
                        button.Bottom() <= viewport.height)
                << id << " at " << value;
        }
    }
}

} // namespace
} // namespace browser_test
