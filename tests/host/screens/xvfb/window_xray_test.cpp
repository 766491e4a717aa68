// The X-ray in the window is the composer's picture, pixel for pixel: Tab
// switches it on before the first picture, and at picture 300 of a run on
// the virtual clock the window shows what the composer makes of the same
// picture of a run of its own, at one window pixel to one (the X-ray is
// enlarged by whole numbers only), centred.
#include "console/console_screen.hpp"
#include "host/screens/window_screen.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"
#include "tests/host/screens/xvfb/window_fixture.hpp"
#include "tests/support/wait.hpp"
#include "tests/support/x_server.hpp"
#include "tests/support/xray_run.hpp"
#include "xray/xray_composer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace window_test {
namespace {

using namespace std::chrono_literals;

constexpr uint64_t Picture = 300;
constexpr pc::TimeOfDay Noon{12, 0, 0, 0};
const std::string OwnWindow = program_invocation_short_name;

// The composer's X-ray of picture `number` of a run with the X-ray on from
// the start.
Image ComposedXray(uint64_t number)
{
    return ImageOf(
        testing_support::CaptureXray(runs::Program::Starfield, number, Noon, false).image);
}

// At the chosen picture, waits until the window shows the expected X-ray.
class WindowAtXray final : public runs::PictureSink
{
  public:
    WindowAtXray(XServer& server, const Image& expected) : server_(server), expected_(expected) {}

    void Take(const emulator::Frame& shown, bool last_of_mode) override
    {
        if (last_of_mode || shown.number != Picture) {
            return;
        }
        testing_support::WaitUntil(
            [&] {
                window = server_.Screenshot(OwnWindow);
                return window && (wrong = CentredMismatches(*window, expected_)) == 0;
            },
            30s, 20ms);
    }

    std::optional<Image> window;
    size_t wrong = SIZE_MAX;

  private:
    XServer& server_;
    const Image& expected_;
};

using WindowXray = NeedsWindowScreen;

TEST_F(WindowXray, ShowsTheComposersPictureExactly)
{
    const Image expected = ComposedXray(Picture);
    ASSERT_EQ(expected.width, static_cast<int>(xray::Width));

    XServer server(1280, 1024);
    ASSERT_TRUE(server.Running());
    server.UseHere();
    emulator::StopRequest stop;
    const auto window_screen = host::OpenWindowScreen(stop);
    ASSERT_TRUE(window_screen) << "no window screen on " << server.Name();
    // Tab, as the user presses it, taken with the window's first events.
    SDL_Event tab{};
    tab.type = SDL_KEYDOWN;
    tab.key.keysym.sym = SDLK_TAB;
    ASSERT_EQ(SDL_PushEvent(&tab), 1) << SDL_GetError();

    WindowAtXray at_xray(server, expected);
    runs::Capture capture(at_xray, emulator::Screen::Scan::AsTheBeamShows);
    emulator::Pacer virtual_clock;
    console::ConsoleScreen console(*window_screen, virtual_clock, &stop);
    runs::TeeScreen both({&console, &capture});
    EXPECT_EQ(runs::RunOnVirtualClock(runs::Program::Starfield, both, Noon).exit_code, 0);
    ASSERT_TRUE(at_xray.window) << "no screenshot of picture " << Picture;
    EXPECT_EQ(at_xray.wrong, 0u) << "of " << expected.width * expected.height << " pixels, in a "
                                 << at_xray.window->width << " x " << at_xray.window->height
                                 << " window";
}

} // namespace
} // namespace window_test
