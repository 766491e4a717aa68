/*
 * Runs a program natively and collects what a test compares with the page. The run hands its
 * frames to a screen that counts them and copies the requested graphics pictures into the result;
 * the exit code, last screen and timings are filled in after the run ends. A separate path
 * converts one captured X-ray to the same RGBA layout, row by row with full opacity.
 */
#include "tests/web/reference_run.hpp"

#include "tests/support/xray_run.hpp"

namespace browser_test {

namespace {

constexpr double PicosecondsPerMillisecond = 1e9;
constexpr uint8_t Opaque = 255;

class KeepingScreen final : public emulator::Screen
{
  public:
    KeepingScreen(const std::set<uint32_t>& capture, ReferenceRun& run)
        : capture_(capture), run_(run)
    {
    }

    void Present(const emulator::Frame& frame) override
    {
        const auto number = static_cast<uint32_t>(frame.number);
        // The count is tested before it is raised, so only the first call sets first_present:
        // frames 5 and 6 leave first 5, last 6 and presents 2.
        run_.first_present = run_.presents++ == 0 ? number : run_.first_present;
        run_.last_present = number;
        // Text frames still count as presents, but have no pixels to keep, so a requested number
        // may be missing from the map.
        if (frame.kind != emulator::Frame::Kind::Graphics || !capture_.contains(number)) {
            return;
        }
        std::vector<uint8_t>& rgba = run_.pictures[number];
        for (unsigned y = 0; y < frame.height; ++y) {
            for (unsigned x = 0; x < frame.width; ++x) {
                const emulator::Rgb colour = frame.PixelColour(x, y);
                rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, Opaque});
            }
        }
    }

  private:
    // Both are references: the set and the result must outlive the screen.
    const std::set<uint32_t>& capture_;
    ReferenceRun& run_;
};

} // namespace

ReferenceRun RunNatively(runs::Program program, const std::set<uint32_t>& capture,
                         pc::TimeOfDay time_of_day)
{
    ReferenceRun run;
    KeepingScreen screen(capture, run);
    runs::Finished finished = runs::RunOnVirtualClock(program, screen, time_of_day);
    run.exit_code = finished.exit_code;
    run.final_screen = std::move(finished.final_screen);
    run.length_ms = static_cast<double>(finished.ended_at) / PicosecondsPerMillisecond;
    // The numerator is 1e12, the picoseconds in a second: a period of 2e10 ps gives 50 pictures
    // per second.
    run.pictures_per_second =
        PicosecondsPerMillisecond * 1000 / static_cast<double>(finished.frame_period);
    return run;
}

std::vector<uint8_t> NativeXray(runs::Program program, uint32_t number, pc::TimeOfDay time_of_day)
{
    const emulator::Frame xray =
        testing_support::CaptureXray(program, number, time_of_day, false).image;
    std::vector<uint8_t> rgba;
    for (const uint8_t pixel : xray.pixels) {
        const emulator::Rgb colour = xray.colours[pixel];
        rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, Opaque});
    }
    return rgba;
}

} // namespace browser_test
