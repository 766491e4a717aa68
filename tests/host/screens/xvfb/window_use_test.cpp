// The window as a user handles it beyond watching it: full screen switched
// on and off with F11 and Alt+Enter, and the display server going away in
// the middle of a run.
#include "tests/host/screens/xvfb/full_screen_manager.hpp"
#include "tests/host/screens/xvfb/window_fixture.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace window_test {
namespace {

using namespace std::chrono_literals;

const std::string Starfield = PathOf(runs::Program::Starfield);

// The lit pixels' bounding box: x0, y0, x1, y1 (inclusive); x0 > x1 when
// nothing is lit.
std::array<int, 4> LitBounds(const Image& image)
{
    std::array<int, 4> bounds{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = image.At(x, y);
            if ((pixel[0] | pixel[1] | pixel[2]) != 0) {
                bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                          std::max(bounds[3], y)};
            }
        }
    }
    return bounds;
}

class WindowUse : public NeedsWindowScreen
{
  protected:
    // Waits for the program's window to show something.
    static std::optional<Image> WaitForPicture(XServer& server, std::chrono::seconds limit)
    {
        std::optional<Image> shot;
        const bool shown = testing_support::WaitUntil(
            [&] {
                shot = server.Screenshot("starfield");
                return shot && LitBounds(*shot)[2] >= 0;
            },
            limit);
        return shown ? shot : std::nullopt;
    }

    // Presses `keys` (xdotool's names) in the program's window.
    static void Press(const XServer& server, const std::string& keys)
    {
        ChildProcess xdotool(
            {"xdotool", "search", "--name", "^starfield$", "windowfocus", "--sync", "key", keys},
            server.Environment());
        xdotool.WaitExit(10s);
    }

    // Waits until the window is `width` wide and shows its picture drawn in
    // that size: lit pixels past the middle, where a picture of the old
    // size would end sooner or be cut off.
    static std::optional<Image> WaitForWidth(XServer& server, int width)
    {
        std::optional<Image> shot;
        const bool shown = testing_support::WaitUntil(
            [&] {
                shot = server.Screenshot("starfield");
                return shot && shot->width == width && LitBounds(*shot)[2] > width / 2;
            },
            30s);
        return shown ? shot : std::nullopt;
    }
};

// On a 1280 x 800 desktop the 4:3 picture is 1067 x 800, with bars of 106
// or 107 pixels either side. The stars spread over the whole picture, so the
// lit pixels reach close to its edges and never into the bars.
TEST_F(WindowUse, F11AndAltEnterSwitchFullScreenKeepingThePicture4By3AndCentred)
{
    if (!OnPath("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    XServer server(1280, 800);
    ASSERT_TRUE(server.Running());
    const FullScreenManager manager(server.Name());
    ASSERT_TRUE(manager.Running());
    ChildProcess program({Starfield}, server.Environment());
    const auto windowed = WaitForPicture(server, 30s);
    ASSERT_TRUE(windowed) << "starfield showed no window";
    ASSERT_LT(windowed->width, 1280);

    for (const std::string keys : {"F11", "alt+Return"}) {
        Press(server, keys);
        const auto full = WaitForWidth(server, 1280);
        ASSERT_TRUE(full) << keys << " did not switch to full screen";
        EXPECT_EQ(full->height, 800);
        const auto [x0, y0, x1, y1] = LitBounds(*full);
        EXPECT_GE(x0, 106) << keys;
        EXPECT_LE(x1, 1280 - 107) << keys;
        EXPECT_LT(x0, 106 + 150) << keys << ": the picture does not reach its left edge";
        EXPECT_GT(x1, 1280 - 107 - 150) << keys;
        EXPECT_LT(y0, 150) << keys;
        EXPECT_GT(y1, 800 - 150) << keys;

        Press(server, keys);
        const auto back = WaitForWidth(server, windowed->width);
        ASSERT_TRUE(back) << keys << " did not switch full screen off";
        EXPECT_EQ(back->height, windowed->height);
    }
}

TEST_F(WindowUse, ADisplayServerThatGoesAwayEndsTheRunWithinASecond)
{
    XServer server(640, 480);
    ASSERT_TRUE(server.Running());
    const std::string errors =
        std::string(OUTPUT_DIR) + "/lost_display_stderr." + std::to_string(getpid()) + ".txt";
    ChildProcess program({Starfield}, server.Environment(), errors);
    ASSERT_TRUE(WaitForPicture(server, 30s)) << "starfield showed no window";

    server.Kill();
    const auto killed = std::chrono::steady_clock::now();
    const auto outcome = program.WaitExit(10s);
    ASSERT_TRUE(outcome) << "still running after the display server went away";
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count(),
              1.0);
    EXPECT_TRUE(outcome->exited);
    EXPECT_EQ(outcome->status, 1);
    EXPECT_EQ(ReadFile(errors), "starfield: the connection to the display server was lost\n");
}

} // namespace
} // namespace window_test
