// record --xray writes the X-ray index for index and colour for colour as
// the composer draws it for the same picture of the same run.
#include "runs/capture.hpp"
#include "tests/recorder/recording_support.hpp"
#include "xray/run_xray.hpp"
#include "xray/xray_composer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace recorder_test {
namespace {

// Composes the X-ray of every picture it is handed, keeping the last.
class ComposingSink final : public runs::PictureSink
{
  public:
    // Only a reference is kept, so the watch must outlive the sink; the test declares it first for
    // that reason.
    explicit ComposingSink(emulator::AdapterWatch& watch) : watch_(watch) {}
    // Each picture overwrites the one before, so after the run `last` belongs to the final
    // picture. The view is asked for during the call, while the run stands at that picture.
    void Take(const emulator::Frame& picture, bool) override
    {
        run_xray_.Compose(watch_.View(picture), {}, last);
    }
    emulator::Frame last;

  private:
    emulator::AdapterWatch& watch_;
    xray::RunXray run_xray_;
};

// Each case is run twice, once in this process through ComposingSink and once by the record
// program, with the same program, scan mode, time of day and end.
TEST(RecordXray, PngIsTheComposersXrayOfTheLastPicture)
{
    struct Case
    {
        runs::Program program;
        std::vector<std::string> arguments;
        emulator::Screen::Scan scan;
    };
    const Case cases[] = {
        {runs::Program::Starfield, {"--settled"}, emulator::Screen::Scan::Settled},
        {runs::Program::Starfield, {}, emulator::Screen::Scan::AsTheBeamShows},
        {runs::Program::Plasma, {}, emulator::Screen::Scan::AsTheBeamShows},
    };
    for (const Case& c : cases) {
        const std::string name(runs::NameOf(c.program));
        emulator::AdapterWatch watch;
        ComposingSink composed(watch);
        // The range ends at 1500 ms to match "--to 1.5" below. If the two differed, the last
        // pictures could be different ones.
        runs::Capture capture(composed, c.scan, {0, emulator::Milliseconds(1500)});
        // The run must be given the very watch that the sink reads its views from.
        runs::RunOnVirtualClock(c.program, capture, Noon, {.watch = &watch});
        ASSERT_EQ(composed.last.width, xray::Width);

        ScratchFolder folder;
        std::vector<std::string> arguments = {
            name, folder / "xray.png", "--xray", "--time-of-day", "12:00:00.00", "--to", "1.5"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished finished = RunRecord(arguments);
        ASSERT_TRUE(finished.exited && finished.status == 0) << finished.errors;
        const auto png = ReadIndexedPng(folder / "xray.png");
        ASSERT_TRUE(png) << name;
        ASSERT_EQ(png->width, xray::Width);
        ASSERT_EQ(png->height, xray::Height);
        EXPECT_EQ(png->indices, composed.last.pixels) << name;
        // The length compared is that of the PNG's palette: if it stores 16 entries, the frame's
        // first 16 colours are checked.
        EXPECT_TRUE(
            std::equal(png->palette.begin(), png->palette.end(), composed.last.colours.begin()))
            << name;
    }
}

} // namespace
} // namespace recorder_test
