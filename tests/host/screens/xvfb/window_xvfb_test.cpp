// The programs in a real window on a private X server: what the window shows
// against the picture the emulated adapter handed over, the run without a
// display, and closing the window.
//
// The picture to compare with comes from the recorder's capture: the program
// runs here, on the virtual clock, with the window screen and the capture on
// one machine, and at the chosen picture the capture takes the window's
// screenshot while the run waits.
#include "console/console_screen.hpp"
#include "host/screens/window_screen.hpp"
#include "presentation/window_geometry.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"
#include "tests/host/screens/xvfb/window_fixture.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/wait.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace window_test {
namespace {

using namespace std::chrono_literals;
using presentation::PlanScale;
using presentation::ScalePlan;

const std::string OutputDir = OUTPUT_DIR;

// The window this process opens is titled after it.
const std::string OwnWindow = program_invocation_short_name;

// How long the display server may take to show a picture handed to the
// window: generous, for a busy machine.
constexpr auto ShowLimit = 30s;

// The window pixels the plan's scaling cannot produce from the picture. A
// whole-number scale must give each window pixel its source pixel exactly;
// the linear filter after the prescale may only blend the two texels
// nearest along each axis, so the value lies between theirs (one step of
// rounding either way). Bars must be black.
presentation::Size SizeOf(const Image& image)
{
    return {static_cast<unsigned>(image.width), static_cast<unsigned>(image.height)};
}

int Mismatches(const Image& window, const Image& picture, const ScalePlan& plan, std::string& first)
{
    // The plan in the screenshots' signed coordinates.
    const int box_x = static_cast<int>(plan.target.x);
    const int box_y = static_cast<int>(plan.target.y);
    const int box_width = static_cast<int>(plan.target.width);
    const int box_height = static_cast<int>(plan.target.height);
    const int prescaled_width = static_cast<int>(plan.prescaled.width);
    const int prescaled_height = static_cast<int>(plan.prescaled.height);
    const int across = prescaled_width / picture.width;
    const int down = prescaled_height / picture.height;
    // Source pixels a window pixel may draw on, along one axis.
    auto sources = [](int offset, int target, int prescaled, int factor, int limit, bool smooth) {
        if (!smooth) {
            const int at = offset * prescaled / target / factor;
            return std::pair{at, at};
        }
        const double centre = (offset + 0.5) * prescaled / target - 0.5;
        const int below = std::clamp(static_cast<int>(std::floor(centre)), 0, prescaled - 1);
        const int above = std::min(below + 1, prescaled - 1);
        return std::pair{std::min(below / factor, limit - 1), std::min(above / factor, limit - 1)};
    };
    int count = 0;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const uint8_t* shown = window.At(x, y);
            int low[3] = {0, 0, 0};
            int high[3] = {0, 0, 0};
            if (x >= box_x && x < box_x + box_width && y >= box_y && y < box_y + box_height) {
                const auto [left, right] = sources(x - box_x, box_width, prescaled_width, across,
                                                   picture.width, plan.smooth);
                const auto [top, bottom] = sources(y - box_y, box_height, prescaled_height, down,
                                                   picture.height, plan.smooth);
                for (int c = 0; c < 3; ++c) {
                    const int corners[] = {picture.At(left, top)[c], picture.At(right, top)[c],
                                           picture.At(left, bottom)[c],
                                           picture.At(right, bottom)[c]};
                    low[c] = *std::min_element(std::begin(corners), std::end(corners));
                    high[c] = *std::max_element(std::begin(corners), std::end(corners));
                    if (plan.smooth) {
                        low[c] = std::max(low[c] - 1, 0);
                        high[c] = std::min(high[c] + 1, 255);
                    }
                }
            }
            bool fits = true;
            for (int c = 0; c < 3; ++c) {
                fits = fits && shown[c] >= low[c] && shown[c] <= high[c];
            }
            if (!fits && count++ == 0) {
                first = "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        std::to_string(shown[0]) + "," + std::to_string(shown[1]) + "," +
                        std::to_string(shown[2]) + ", outside " + std::to_string(low[0]) + "-" +
                        std::to_string(high[0]) + " red";
            }
        }
    }
    return count;
}

// The `frame`-th graphics picture (from 1) as the capture hands it over, and
// the window's screenshot once the window shows it: the run waits there,
// so the picture stays put while the display server catches up. With a size
// to resize to, the window is resized at the first picture, as a user would.
class WindowAtPicture final : public runs::PictureSink
{
  public:
    WindowAtPicture(XServer& server, uint64_t frame, std::optional<presentation::Size> resize)
        : server_(server), frame_(frame), resize_(resize)
    {
    }

    void Take(const emulator::Frame& shown, bool last_of_mode) override
    {
        if (last_of_mode) {
            return;
        }
        ++shown_;
        if (shown_ == 1 && resize_) {
            resized = server_.Resize(OwnWindow, static_cast<int>(resize_->width),
                                     static_cast<int>(resize_->height));
        }
        if (shown_ == frame_) {
            picture = ImageOf(shown);
            WaitForWindowShowing(*picture);
        }
    }

    std::optional<Image> window;
    std::optional<Image> picture;
    bool resized = false;

  private:
    // The last screenshot before the limit, when none shows the picture.
    void WaitForWindowShowing(const Image& expected)
    {
        testing_support::WaitUntil(
            [&] {
                window = server_.Screenshot(OwnWindow);
                if (!window || window->width == 0 || window->height == 0) {
                    return false;
                }
                const ScalePlan plan = PlanScale(SizeOf(expected), SizeOf(*window));
                std::string first;
                return Mismatches(*window, expected, plan, first) == 0;
            },
            ShowLimit);
    }

    XServer& server_;
    uint64_t frame_;
    std::optional<presentation::Size> resize_;
    uint64_t shown_ = 0;
};

size_t LitPixels(const Image& image)
{
    size_t lit = 0;
    for (size_t i = 0; i < image.rgb.size(); i += 3) {
        lit += (image.rgb[i] | image.rgb[i + 1] | image.rgb[i + 2]) != 0 ? 1 : 0;
    }
    return lit;
}

// Keeps the screenshot next to the test's build files, as PNG when
// ImageMagick is there: the README's pictures come from here.
void KeepScreenshot(const Image& window, const std::string& name)
{
    const std::string ppm = OutputDir + "/" + name + ".ppm";
    WritePpm(window, ppm);
    if (OnPath("convert")) {
        ChildProcess convert({"convert", ppm, OutputDir + "/" + name + ".png"},
                             EnvironmentWithout({}));
        convert.WaitExit(30s);
    }
}

class WindowTest : public NeedsWindowScreen
{
  protected:
    static std::string Output(const std::string& name)
    {
        return OutputDir + "/" + name + "." + std::to_string(getpid());
    }

    // Runs `program` here on a server of the given size, with the window
    // screen and the recorder's capture on one machine, and checks the
    // window against the capture's `frame`-th picture; the run goes on to
    // exit code 0. With `resize`, the window is given size `window_size` as
    // soon as it shows a picture.
    void CheckWindowAgainstPicture(runs::Program program, int server_width, int server_height,
                                   uint64_t frame, presentation::Size window_size,
                                   bool resize = false)
    {
        XServer server(server_width, server_height);
        ASSERT_TRUE(server.Running());
        server.UseHere();
        emulator::StopRequest stop;
        const auto window_screen = host::OpenWindowScreen(stop);
        ASSERT_TRUE(window_screen) << "no window screen on " << server.Name();
        WindowAtPicture at_picture(server, frame,
                                   resize ? std::optional(window_size) : std::nullopt);
        runs::Capture capture(at_picture, emulator::Screen::Scan::AsTheBeamShows);
        emulator::Pacer virtual_clock;
        console::ConsoleScreen console(*window_screen, virtual_clock, &stop);
        runs::TeeScreen both({&console, &capture});
        EXPECT_EQ(runs::RunOnVirtualClock(program, both, {12, 0, 0, 0}).exit_code, 0);

        if (resize) {
            EXPECT_TRUE(at_picture.resized) << "the window was not there to resize";
        }
        ASSERT_TRUE(at_picture.window && at_picture.picture) << "no picture " << frame;
        const Image& window = *at_picture.window;
        const Image& picture = *at_picture.picture;
        EXPECT_EQ(SizeOf(window), window_size) << window.width << " x " << window.height;
        EXPECT_GT(LitPixels(picture), 1000u) << "the picture should show something";
        const ScalePlan plan = PlanScale(SizeOf(picture), SizeOf(window));
        std::string first;
        EXPECT_EQ(Mismatches(window, picture, plan, first), 0) << first;
        const std::string name(runs::NameOf(program));
        KeepScreenshot(window, resize ? name + "_resized" : name);
    }
};

// 1600 x 1200 is 5 x 6 per pixel: every block exact. A run without any
// display goes on at the same time and must end as quietly as ever.
TEST_F(WindowTest, StarfieldWindowShowsThePictureExactlyAndNoDisplayFallsBackQuietly)
{
    const std::string errors = Output("headless_stderr.txt");
    ChildProcess headless({PathOf(runs::Program::Starfield)},
                          EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY"}), errors);
    CheckWindowAgainstPicture(runs::Program::Starfield, 1600, 1200, 300, {1600, 1200});

    const auto outcome = headless.WaitExit(120s);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->exited);
    EXPECT_EQ(outcome->status, 0);
    EXPECT_EQ(ReadFile(errors), "");
}

// 1280 x 960 is 4 x 4.8 per pixel: 4 x 4 blocks, rows then filtered.
TEST_F(WindowTest, PlasmaWindowShowsThePictureSharplyFiltered)
{
    CheckWindowAgainstPicture(runs::Program::Plasma, 1280, 1024, 700, {1280, 960});
}

// Resized by the user to 1000 x 600: black bars left and right of an
// 800 x 600 picture, 2.5 x 3 per pixel, so filtered across only.
TEST_F(WindowTest, ResizedWindowIsLetterboxedAndFiltered)
{
    CheckWindowAgainstPicture(runs::Program::Starfield, 1600, 1200, 300, {1000, 600}, true);
}

// Closed through the window manager, or destroyed by another program: the
// run ends at once with status 1 and one line saying why.
TEST_F(WindowTest, ClosingTheWindowEndsTheRunAtOnce)
{
    const struct
    {
        bool (XServer::*end)(const std::string&);
        const char* message;
    } cases[] = {{&XServer::Close, "starfield: the window was closed\n"},
                 {&XServer::Destroy, "starfield: the window was destroyed by another program\n"}};
    for (const auto& c : cases) {
        XServer server(640, 480);
        ASSERT_TRUE(server.Running());
        const std::string errors = Output("close_stderr.txt");
        ChildProcess program({PathOf(runs::Program::Starfield)}, server.Environment(), errors);
        ASSERT_TRUE(
            testing_support::WaitUntil([&] { return (server.*c.end)("starfield"); }, 60s, 5ms))
            << "starfield opened no window";
        const auto outcome = program.WaitExit(10s);
        ASSERT_TRUE(outcome) << "still running after the window was gone: " << c.message;
        EXPECT_TRUE(outcome->exited);
        EXPECT_EQ(outcome->status, host::WindowClosedStatus);
        EXPECT_LT(outcome->wall.count(), 5.0);
        EXPECT_FALSE(server.Screenshot("starfield")) << "the window is still there";
        EXPECT_EQ(ReadFile(errors), c.message);
    }
}

} // namespace
} // namespace window_test
