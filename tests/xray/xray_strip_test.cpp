// The strip's honesty at the edges of what the beam shows: stores past the
// picture's last row in a band of their own, and pictures not fetched by
// the beam row by row (a mode change's last, a settled one) drawn as what
// they are.
#include "runs/capture.hpp"
#include "runs/program_run.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

namespace {

namespace xray = ::xray;
using emulator::Rgb;

// Composes the X-ray of every picture it takes and hands it on with the
// view; `check` may ask the run to stop.
class Composing final : public runs::PictureSink
{
  public:
    using Check = std::function<void(const emulator::AdapterView&, const emulator::Frame&, bool)>;
    Composing(emulator::AdapterWatch& watch, Check check) : watch_(watch), check_(std::move(check))
    {
    }
    void Take(const emulator::Frame& picture, bool last_of_mode) override
    {
        const emulator::AdapterView view = watch_.View(picture);
        xray::Compose(view, xray_);
        check_(view, xray_, last_of_mode);
    }

  private:
    emulator::AdapterWatch& watch_;
    Check check_;
    emulator::Frame xray_;
};

void RunComposing(runs::Program program, emulator::Screen::Scan scan, Composing::Check check,
                  emulator::StopRequest* stop = nullptr)
{
    emulator::AdapterWatch watch;
    Composing composing(watch, std::move(check));
    runs::Capture capture(composing, scan);
    runs::RunOnVirtualClock(program, capture, {12, 0, 0, 0}, {.stop = stop, .watch = &watch});
    if (capture.Failure()) {
        std::rethrow_exception(capture.Failure());
    }
}

unsigned CountIn(const emulator::Frame& image, const presentation::Rect& rect, Rgb colour)
{
    unsigned count = 0;
    for (unsigned y = rect.y; y < rect.Bottom(); ++y) {
        for (unsigned x = rect.x; x < rect.Right(); ++x) {
            count += image.PixelColour(x, y) == colour;
        }
    }
    return count;
}

// Whether line `line` of the legend begins with `text`, dot for dot.
bool LegendLineBegins(const emulator::Frame& image, unsigned line, const std::string& text)
{
    const unsigned width = static_cast<unsigned>(text.size()) * xray::CharacterWidth;
    std::vector<uint8_t> expected(static_cast<size_t>(width) * xray::CharacterHeight, 0);
    xray::DrawText(expected, width, 0, 0, text, 1);
    const unsigned top = xray::TextArea.y + line * xray::CharacterHeight;
    for (unsigned y = 0; y < xray::GlyphHeight; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const bool lit = image.PixelColour(xray::TextArea.x + x, top + y) == xray::LabelColour;
            if (lit != (expected[y * width + x] != 0)) {
                return false;
            }
        }
    }
    return true;
}

constexpr unsigned LegendFetchLine = 4;

// The plasma clears all 64 KiB of video memory as it starts, 80 bytes a
// row of its 200: most of those stores land past the picture's end.
TEST(XrayStrip, StoresPastThePictureGoToTheBandUnderTheStrip)
{
    constexpr unsigned RowBytes = 80;
    constexpr unsigned Rows = 200;
    emulator::StopRequest stop;
    bool checked = false;
    RunComposing(
        runs::Program::Plasma, emulator::Screen::Scan::AsTheBeamShows,
        [&](const emulator::AdapterView& view, const emulator::Frame& image, bool) {
            ASSERT_EQ(view.picture.height, Rows);
            const uint16_t start = view.vga.crtc.StartAddress();
            std::vector<unsigned> rows;
            for (const emulator::StoreEvent& store : view.stores) {
                rows.push_back(static_cast<uint16_t>(store.offset - start) / RowBytes);
            }
            if (checked ||
                std::none_of(rows.begin(), rows.end(), [&](unsigned row) { return row >= Rows; })) {
                return;
            }
            checked = true;
            stop.Request(0);
            const std::vector<xray::StoreDot> dots = xray::StoreDots(view);
            ASSERT_EQ(dots.size(), rows.size());
            unsigned past = 0;
            for (size_t i = 0; i < dots.size(); ++i) {
                ASSERT_EQ(dots[i].off_picture, rows[i] >= Rows) << i;
                ASSERT_LT(dots[i].y, dots[i].off_picture ? xray::OffPictureBand.height
                                                         : xray::BeamPanel.height);
                past += dots[i].off_picture;
                if (rows[i] == Rows) { // the first row past the end: the band's top
                    EXPECT_EQ(dots[i].y, 0u);
                }
                if (rows[i] == 0xFFFF / RowBytes) { // the plane's end: its bottom
                    EXPECT_EQ(dots[i].y, xray::OffPictureBand.height - 1);
                }
            }
            EXPECT_GT(past, 0u);
            EXPECT_GT(CountIn(image, xray::OffPictureBand, xray::ThisPictureDot), 0u);
            // No pile of stores on the strip's last row any more.
            const presentation::Rect last_row{xray::BeamPanel.x, xray::BeamPanel.Bottom() - 1,
                                              xray::BeamPanel.width, 1};
            EXPECT_EQ(CountIn(image, last_row, xray::ThisPictureDot) +
                          CountIn(image, last_row, xray::NextPictureDot),
                      0u);
        },
        &stop);
    EXPECT_TRUE(checked);
}

// A mode change's last picture is finished from video memory at the BIOS
// mode set, every row at once: no retrace ended its frame, and no next
// picture shows any of its stores.
TEST(XrayStrip, AModeChangesLastPictureHasNoBeamAndNoNextPicturesDots)
{
    unsigned last_pictures = 0;
    unsigned beams = 0;
    unsigned red_dots = 0;
    RunComposing(
        runs::Program::Starfield, emulator::Screen::Scan::AsTheBeamShows,
        [&](const emulator::AdapterView& view, const emulator::Frame& image, bool last_of_mode) {
            const unsigned beam = CountIn(image, xray::BeamPanel, xray::BeamColour);
            const unsigned red = CountIn(image, xray::BeamPanel, xray::NextPictureDot);
            if (!last_of_mode) {
                beams += beam > 0;
                red_dots += red;
                return;
            }
            ++last_pictures;
            EXPECT_FALSE(view.stores.empty());
            EXPECT_EQ(beam, 0u);
            EXPECT_EQ(red, 0u);
            EXPECT_GT(CountIn(image, xray::BeamPanel, xray::ThisPictureDot), 0u);
            EXPECT_TRUE(LegendLineBegins(image, LegendFetchLine, "MODE SET:"));
        });
    EXPECT_EQ(last_pictures, 1u);
    // The pictures before it, handed on at retraces, show both.
    EXPECT_GT(beams, 0u);
    EXPECT_GT(red_dots, 0u);
}

TEST(XrayStrip, ASettledPictureShowsEveryStoreOfItsFrameAndSaysSo)
{
    emulator::StopRequest stop;
    unsigned pictures = 0;
    RunComposing(
        runs::Program::Starfield, emulator::Screen::Scan::Settled,
        [&](const emulator::AdapterView& view, const emulator::Frame& image, bool last_of_mode) {
            if (last_of_mode || view.stores.empty()) {
                return;
            }
            if (++pictures == 20) {
                stop.Request(0);
            }
            EXPECT_GT(CountIn(image, xray::BeamPanel, xray::BeamColour), 0u);
            EXPECT_GT(CountIn(image, xray::BeamPanel, xray::ThisPictureDot), 0u);
            EXPECT_EQ(CountIn(image, xray::BeamPanel, xray::NextPictureDot), 0u);
            EXPECT_TRUE(LegendLineBegins(image, LegendFetchLine, "SETTLED:"));
            EXPECT_FALSE(LegendLineBegins(image, LegendFetchLine, "MODE SET:"));
        },
        &stop);
    EXPECT_GT(pictures, 0u);
}

} // namespace
