// The probe's words for chosen points of the X-ray, against what the
// documentation of the two 256-colour layouts says lives there: in mode 13h
// (chain 4) offset y * 320 + x, plane offset & 3 at address offset & ~3; in
// the unchained mode, offset y * 80 + x / 4 in plane x & 3, at that address.
// The beam: 800 dots a line at 25.175 MHz, 449 lines, the retrace at line
// 412, rows scanned twice.
#include "console/kept_picture.hpp"
#include "tests/support/xray_run.hpp"
#include "xray/run_xray.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_probe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace xray = ::xray;
using emulator::Picoseconds;

// Picture 200 of `program`'s run, kept as the console keeps it.
console::KeptPicture KeptAt(runs::Program program)
{
    // The time of day is fixed at noon, so the run does not depend on when the test is started.
    // The last argument leaves out the access log: what is kept comes from the watch alone.
    return testing_support::CaptureXray(program, 200, pc::TimeOfDay{12, 0, 0, 0}, false).kept;
}

// Each line keeps its own newline, so a phrase without one can only be found within a single line.
// An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

// The format must hold exactly one conversion for an unsigned value, decimal or hexadecimal;
// phrases with several numbers are joined from several calls. The result is cut at 127 characters.
std::string Hex(const char* format, unsigned value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Layout
{
    runs::Program program;
    bool chained;
    // The words the probe puts in brackets after the CPU offset, telling how the plane is picked.
    const char* how;
};

class XrayProbe : public ::testing::TestWithParam<Layout>
{
};

TEST_P(XrayProbe, NamesWhereAPixelLivesItsValueAndItsColour)
{
    const Layout layout = GetParam();
    const console::KeptPicture kept = KeptAt(layout.program);
    const emulator::AdapterView view = kept.View();
    for (const auto& [x, y] : {std::pair{10u, 20u}, std::pair{319u, 199u}, std::pair{0u, 0u}}) {
        const std::string text =
            Joined(xray::Probe(view, xray::PicturePanel.x + x, xray::PicturePanel.y + y));
        // For X 10, Y 20 the chained offset is 6410, or 190A, in plane 2 at address 1908; the
        // unchained one is 1602, or 0642, in plane 2 at that same address. The last pixel, 319 by
        // 199, gives F9FF chained, in plane 3 at F9FC.
        const unsigned offset = layout.chained ? y * 320 + x : y * 80 + x / 4;
        const unsigned plane = layout.chained ? offset & 3u : x & 3u;
        const unsigned address = layout.chained ? offset & ~3u : offset;
        const uint8_t value = kept.picture.Pixel(x, y);
        EXPECT_NE(text.find(Hex("PICTURE PIXEL X %u", x) + Hex(" Y %u SHOWS VALUE ", y) +
                            Hex("%02X", value)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(Hex("CPU OFFSET A000:%04X (", offset) + layout.how +
                            Hex("), PLANE %u", plane) + Hex(" ADDRESS %04X", address)),
                  std::string::npos)
            << text;
        const emulator::Rgb colour = kept.picture.colours[value];
        EXPECT_NE(text.find(Hex("DAC ENTRY %02X: ", value)), std::string::npos) << text;
        EXPECT_NE(text.find(Hex("SHOWN AS #%02X", colour.red) + Hex("%02X", colour.green) +
                            Hex("%02X", colour.blue)),
                  std::string::npos)
            << text;
    }

    // A palette entry: row 2, column 10 of the swatch is entry 2Ah.
    const std::string entry =
        Joined(xray::Probe(view, xray::PalettePanel.x + 10 * xray::SwatchCell + 3,
                           xray::PalettePanel.y + 2 * xray::SwatchCell + 3));
    // Searching backwards from position 0 can match only at the very start, so the entry has to be
    // the probe's first line. Row 2 of 16 entries and column 10 give 42, or 2A.
    EXPECT_EQ(entry.rfind("DAC ENTRY 2A: RED ", 0), 0u) << entry;

    // Nothing to probe between the panels.
    EXPECT_TRUE(xray::Probe(view, 0, 0).empty());
}

TEST_P(XrayProbe, TellsOfAStoreWhenItCameWhereTheBeamWasAndWhetherItIsShown)
{
    const Layout layout = GetParam();
    const console::KeptPicture kept = KeptAt(layout.program);
    const emulator::AdapterView view = kept.View();
    ASSERT_FALSE(kept.stores.empty());
    // The frame's last store is drawn last: the probe names it at its dot.
    const emulator::StoreEvent& store = kept.stores.back();
    const double line = 800.0 / 25.175e6 * 1e12; // picoseconds
    const double frame = 449 * line;
    // The picture's time is the retrace that ends its frame. Adding one frame counts from the
    // retrace before it, so a store 1 ms before the picture comes out at about 13.27 ms of the
    // 14.27 ms frame.
    const double since_retrace = static_cast<double>(store.time - kept.picture.time) + frame;
    const unsigned row = layout.chained ? store.offset / 320u : store.offset / 80u;
    const double display_start = static_cast<double>(kept.picture.time) - 412 * line;
    const double since_display = static_cast<double>(store.time) - display_start;
    const auto beam_line =
        static_cast<unsigned>(std::fmod(std::fmod(since_display, frame) + frame, frame) / line);
    const auto x = static_cast<unsigned>(since_retrace * xray::BeamPanel.width / frame);
    const unsigned y = std::min(2 * row, 448u) * xray::BeamPanel.height / 449;

    const std::string text =
        Joined(xray::Probe(view, xray::BeamPanel.x + x, xray::BeamPanel.y + y));
    EXPECT_NE(text.find(Hex("STORE AT A000:%04X OF ", store.offset)), std::string::npos) << text;
    char when[96];
    std::snprintf(when, sizeof when, "%.3f MS AFTER THE RETRACE, THE BEAM ON SCAN LINE %u",
                  since_retrace / 1e9, beam_line);
    EXPECT_NE(text.find(when), std::string::npos) << text;
    const bool fetched_before = since_display >= 2.0 * row * line;
    // This case comes first because such rows lie below the 200 of the picture, where being before
    // or after the fetch means nothing.
    if (row >= 200) {
        EXPECT_NE(text.find("NO PICTURE SHOWS IT"), std::string::npos) << text;
    } else if (fetched_before) {
        EXPECT_NE(text.find(Hex("NOT SHOWN: THE BEAM HAD FETCHED ROW %u", row)), std::string::npos)
            << text;
    } else {
        EXPECT_NE(text.find(Hex("SHOWN: IT CAME BEFORE THE BEAM FETCHED ROW %u", row)),
                  std::string::npos)
            << text;
    }
}

TEST_P(XrayProbe, MarksEachPictureOnTheTimelineWithItsStoresAndItsTear)
{
    const Layout layout = GetParam();
    const console::KeptPicture kept = KeptAt(layout.program);
    const emulator::AdapterView view = kept.View();
    const double line = 800.0 / 25.175e6 * 1e12;
    const double frame = 449 * line;
    const double began = static_cast<double>(kept.picture.time) - frame;
    const double display_start = static_cast<double>(kept.picture.time) - 412 * line;
    // Both start far outside any real time, so the first store replaces them whatever its own
    // time.
    double first = 1e300;
    double last = -1e300;
    std::optional<unsigned> tear;
    for (const emulator::StoreEvent& store : kept.stores) {
        const auto time = static_cast<double>(store.time);
        first = std::min(first, time - began);
        last = std::max(last, time - began);
        const unsigned row = layout.chained ? store.offset / 320u : store.offset / 80u;
        if (row < 200 && time >= display_start + 2.0 * row * line) {
            // The tear is the lowest row on the screen whose store came after its fetch. It stays
            // empty when no store was late, while a late store to row 0 alone sets it to 0, and
            // the comparison below tells these apart.
            tear = std::max(tear.value_or(0), row);
        }
    }
    const xray::PictureMark mark = xray::MarkOf(view);
    EXPECT_EQ(mark.number, 200u);
    EXPECT_EQ(mark.stores, kept.stores.size());
    // Within the emulator's rounding of a line to whole picoseconds, 449 times.
    EXPECT_NEAR(static_cast<double>(mark.first), first, 449.0);
    EXPECT_NEAR(static_cast<double>(mark.last), last, 449.0);
    EXPECT_EQ(mark.tear_row, tear);

    // Read back at its column, the last: the run so far is 200 pictures.
    xray::RunXray run;
    // The picture has to be marked before the timeline is probed, since the mark is what the probe
    // reads back at that column.
    run.Mark(view);
    const std::string text =
        Joined(run.Probe(view, {xray::TimelinePanel.x, xray::TimelinePanel.y + 5}));
    EXPECT_EQ(text.rfind(Hex("PICTURE 200: %u STORES, FROM ", mark.stores), 0), 0u) << text;
}

// One program for each layout, so every test goes through both the chained and the unchained
// arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Demos, XrayProbe,
    ::testing::Values(Layout{runs::Program::Starfield, true, "CHAIN 4"},
                      Layout{runs::Program::Plasma, false, "MAP MASK PICKS THE PLANE"}),
    [](const auto& param_info) { return std::string(runs::NameOf(param_info.param.program)); });

} // namespace
