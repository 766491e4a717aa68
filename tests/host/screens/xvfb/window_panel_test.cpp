// The front panel in the window, pressed as a user presses it: Tab shows the
// X-ray, Space pauses (the run stops using the processor) and resumes, the
// right arrow while paused goes on by one picture.
#include "console/xray/xray_composer.hpp"
#include "tests/host/screens/xvfb/window_fixture.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace window_test {
namespace {

using namespace std::chrono_literals;

const std::string Starfield = std::string(PROGRAM_DIR) + "/starfield";

// Pixels of the X-ray's background colour: none in the bare picture.
size_t BackgroundPixels(const Image& image)
{
    size_t count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = image.At(x, y);
            count += pixel[0] == console::xray::Background.red &&
                     pixel[1] == console::xray::Background.green &&
                     pixel[2] == console::xray::Background.blue;
        }
    }
    return count;
}

// Processor time the process has used, in clock ticks.
long ProcessorTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stol(field);
        }
    }
    return ticks;
}

class WindowPanel : public NeedsWindowScreen
{
  protected:
    void SetUp() override
    {
        NeedsWindowScreen::SetUp();
        if (!IsSkipped() && !OnPath("xdotool")) {
            GTEST_SKIP() << "xdotool is not installed";
        }
    }

    static void Press(const XServer& server, const std::string& keys)
    {
        ChildProcess xdotool(
            {"xdotool", "search", "--name", "^starfield$", "windowfocus", "--sync", "key", keys},
            server.Environment());
        xdotool.WaitExit(10s);
    }

    // Waits for a screenshot that `wanted` accepts.
    template <typename Wanted> static std::optional<Image> WaitFor(XServer& server, Wanted wanted)
    {
        const auto give_up = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < give_up) {
            auto shot = server.Screenshot("starfield");
            if (shot && wanted(*shot)) {
                return shot;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    // Waits until the window shows the same picture in three screenshots a
    // picture's time or more apart: the run stands still.
    static std::optional<Image> WaitForStill(XServer& server)
    {
        std::optional<Image> before;
        int same = 0;
        return WaitFor(server, [&](const Image& shot) {
            same = before && before->rgb == shot.rgb ? same + 1 : 0;
            before = shot;
            return same >= 2;
        });
    }
};

TEST_F(WindowPanel, TabShowsTheXraySpacePausesArrowStepsSpaceResumes)
{
    XServer server(1280, 1024);
    ASSERT_TRUE(server.Running());
    ChildProcess program({Starfield}, server.Environment());
    const auto bare = WaitFor(server, [](const Image& shot) {
        return std::any_of(shot.rgb.begin(), shot.rgb.end(), [](uint8_t c) { return c != 0; });
    });
    ASSERT_TRUE(bare) << "starfield showed no window";
    EXPECT_EQ(BackgroundPixels(*bare), 0u);

    Press(server, "Tab");
    const auto xray = WaitFor(server, [](const Image& shot) {
        return BackgroundPixels(shot) > shot.rgb.size() / 3 / 10;
    });
    ASSERT_TRUE(xray) << "Tab showed no X-ray";

    Press(server, "space");
    const auto paused = WaitForStill(server);
    ASSERT_TRUE(paused) << "Space did not pause";
    const long ticks_before = ProcessorTicks(program.Pid());
    const auto measured_from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(8s); // the span measured, not a wait for an event
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - measured_from).count();
    const double share = static_cast<double>(ProcessorTicks(program.Pid()) - ticks_before) /
                         static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    EXPECT_LT(share, 0.005) << "paused, the run used " << share * 100 << " % of a core";
    const auto still = server.Screenshot("starfield");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->rgb, paused->rgb) << "the picture changed while paused";

    for (const std::string key : {"Right", "period"}) {
        const auto before = server.Screenshot("starfield");
        ASSERT_TRUE(before);
        Press(server, key);
        ASSERT_TRUE(WaitFor(server, [&](const Image& shot) { return shot.rgb != before->rgb; }))
            << key << " did not go on to the next picture";
        ASSERT_TRUE(WaitForStill(server)) << key << " did not stay paused";
    }

    Press(server, "Tab"); // the rest of the run bare, as it is cheaper
    Press(server, "space");
    const auto last = server.Screenshot("starfield");
    ASSERT_TRUE(last);
    EXPECT_TRUE(WaitFor(server, [&](const Image& shot) { return shot.rgb != last->rgb; }))
        << "Space did not resume";
    const auto outcome = program.WaitExit(120s);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->exited);
    EXPECT_EQ(outcome->status, 0);
}

} // namespace
} // namespace window_test
