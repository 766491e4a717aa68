// The X-ray over whole runs of both demos: every character it prints is one
// its lettering draws; its title names the time of day the run read; the
// mode change's last picture counts its stores' times from the retrace its
// frame began with; the band of stores past the picture answers the probe.
#include "runs/capture.hpp"
#include "runs/program_run.hpp"
#include "xray/run_xray.hpp"
#include "xray/state_files.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_probe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace xray = ::xray;
using emulator::Picoseconds;

constexpr pc::TimeOfDay TimeOfDay{12, 34, 56, 78};

// Each picture of a run with the watch's view, the run's X-ray (its
// timeline) so far, whether it is a mode change's last picture, and the
// picture handed on before it; `check` may ask the run to stop.
struct Seen
{
    const emulator::AdapterView& view;
    const xray::RunXray& run_xray;
    bool last_of_mode;
    const emulator::Frame* previous;
};

class Watching final : public runs::PictureSink
{
  public:
    using Check = std::function<void(const Seen&)>;
    Watching(emulator::AdapterWatch& watch, Check check) : watch_(watch), check_(std::move(check))
    {
    }
    void Take(const emulator::Frame& picture, bool last_of_mode) override
    {
        const emulator::AdapterView view = watch_.View(picture);
        run_xray_.Mark(view);
        check_({view, run_xray_, last_of_mode, any_ ? &previous_ : nullptr});
        previous_ = picture;
        any_ = true;
    }

  private:
    emulator::AdapterWatch& watch_;
    Check check_;
    xray::RunXray run_xray_;
    emulator::Frame previous_;
    bool any_ = false;
};

void RunWatching(runs::Program program, emulator::Screen::Scan scan, Watching::Check check,
                 emulator::StopRequest* stop = nullptr)
{
    emulator::AdapterWatch watch;
    Watching watching(watch, std::move(check));
    runs::Capture capture(watching, scan);
    runs::RunOnVirtualClock(program, capture, TimeOfDay, {.stop = stop, .watch = &watch});
    if (capture.Failure()) {
        std::rethrow_exception(capture.Failure());
    }
}

std::string Text(const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

struct RunCase
{
    const char* name;
    runs::Program program;
    emulator::Screen::Scan scan;
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

class XrayLettering : public testing::TestWithParam<RunCase>
{
};

// Titles, labels, legends, registers, the timeline's words and the probe's
// lines at a grid of points, of pictures all through the run and of the
// mode change's last: every character is drawn by a glyph of its own.
TEST_P(XrayLettering, EveryCharacterTheXrayPrintsHasAGlyph)
{
    constexpr unsigned Step = 9;
    std::map<char, std::string> missing; // a character, and a line it came in
    std::set<std::string> walked;
    unsigned probed = 0;
    const auto walk = [&](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (!walked.insert(line).second) {
                continue;
            }
            for (const char c : line) {
                if (!xray::HasGlyph(c)) {
                    missing.emplace(c, line);
                }
            }
        }
    };
    RunWatching(GetParam().program, GetParam().scan, [&](const Seen& seen) {
        if (seen.view.picture.number % 300 != 2 && !seen.last_of_mode) {
            return;
        }
        walk(xray::Lettering(seen.view, {}, seen.run_xray.Timeline()));
        // The grid moves a little from one picture to the next.
        const unsigned shift = probed++ % Step;
        for (unsigned y = shift; y < xray::Height; y += Step) {
            for (unsigned x = shift; x < xray::Width; x += Step) {
                walk(seen.run_xray.Probe(seen.view, {x, y}));
            }
        }
    });
    EXPECT_GE(probed, 3u);
    EXPECT_GT(walked.size(), 100u);
    for (const auto& [c, line] : missing) {
        ADD_FAILURE() << "no glyph for '" << c << "' in \"" << line << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, XrayLettering,
    testing::Values(
        RunCase{"Starfield", runs::Program::Starfield, emulator::Screen::Scan::AsTheBeamShows},
        RunCase{"StarfieldSettled", runs::Program::Starfield, emulator::Screen::Scan::Settled},
        RunCase{"Plasma", runs::Program::Plasma, emulator::Screen::Scan::AsTheBeamShows}),
    [](const testing::TestParamInfo<RunCase>& param) { return param.param.name; });

// The X-ray's top line as drawn: 1 where the label colour is.
std::vector<uint8_t> TopLineOf(const emulator::Frame& image)
{
    std::vector<uint8_t> dots;
    for (unsigned y = 0; y < xray::CharacterHeight; ++y) {
        for (unsigned x = 0; x < xray::PalettePanel.x; ++x) {
            dots.push_back(image.PixelColour(x, y + 3) == xray::LabelColour);
        }
    }
    return dots;
}

// The title at the picture's left, "BEAM AND STORES, ONE FRAME" ending at
// the strip's right edge (336 + 320) where the title leaves it room, both 3
// pixels from the top.
std::vector<uint8_t> ExpectedTopLine(const std::string& title)
{
    std::vector<uint8_t> dots(static_cast<size_t>(xray::PalettePanel.x) * xray::CharacterHeight);
    xray::DrawText(dots, xray::PalettePanel.x, 4, 0, title, 1);
    const std::string label = "BEAM AND STORES, ONE FRAME";
    const unsigned label_x = 656 - static_cast<unsigned>(label.size()) * xray::CharacterWidth;
    if (4 + (title.size() + 1) * xray::CharacterWidth <= label_x) {
        xray::DrawText(dots, xray::PalettePanel.x, label_x, 0, label, 1);
    }
    return dots;
}

// The time of day the starfield read, in the form record prints it and
// --time-of-day takes it; the plasma reads none and its title names none.
TEST(XrayTitle, NamesTheTimeOfDayTheRunRead)
{
    for (const runs::Program program : {runs::Program::Starfield, runs::Program::Plasma}) {
        const bool reads = program == runs::Program::Starfield;
        unsigned checked = 0;
        RunWatching(program, emulator::Screen::Scan::AsTheBeamShows, [&](const Seen& seen) {
            const emulator::Frame& picture = seen.view.picture;
            if (picture.number != 100 && !seen.last_of_mode) {
                return;
            }
            ++checked;
            std::string title =
                Text("PICTURE %llu   %.4f S", static_cast<unsigned long long>(picture.number),
                     static_cast<double>(picture.time) / 1e12);
            title += seen.last_of_mode ? "   AT MODE SET" : "";
            title += reads ? "   TIME OF DAY 12:34:56.78" : "";
            emulator::Frame image;
            xray::Compose(seen.view, image);
            EXPECT_EQ(TopLineOf(image), ExpectedTopLine(title)) << title;
            // A note after the title (the console's, at the oldest picture
            // kept) is drawn whole, the strip's label giving way where the
            // two would meet.
            const std::string note = "THE OLDEST PICTURE KEPT: NONE BEFORE IT";
            xray::Compose(seen.view, {}, seen.run_xray.Timeline(), image, note);
            EXPECT_EQ(TopLineOf(image), ExpectedTopLine(title + "   " + note)) << title;
        });
        EXPECT_EQ(checked, 2u);
    }
}

// The starfield's last picture before its mode change: its frame began at
// the retrace the program waited for, the one that handed on the picture
// before, and its stores came after that retrace's two lines, as in every
// frame. The strip marks that retrace and draws no beam.
TEST(XrayModeSet, TheLastPicturesStoresCountFromTheRetraceItsFrameBeganWith)
{
    bool checked = false;
    RunWatching(
        runs::Program::Starfield, emulator::Screen::Scan::AsTheBeamShows, [&](const Seen& seen) {
            if (!seen.last_of_mode) {
                return;
            }
            checked = true;
            ASSERT_NE(seen.previous, nullptr);
            ASSERT_FALSE(seen.view.stores.empty());
            const Picoseconds retrace = seen.previous->time;
            EXPECT_EQ(xray::FrameBegan(seen.view), retrace);
            const emulator::StoreEvent& first = seen.view.stores.front();
            const double line = 800 / 25.175e6 * 1e12;
            EXPECT_GT(static_cast<double>(first.time - retrace), 2 * line);
            EXPECT_LT(static_cast<double>(first.time - retrace), 0.1e9);

            const std::string csv = xray::StoresCsv(seen.view);
            const size_t first_line = csv.find('\n') + 1;
            EXPECT_EQ(csv.substr(first_line, csv.find(',', first_line) - first_line),
                      std::to_string(first.time - retrace));

            emulator::Frame image;
            xray::Compose(seen.view, image);
            // The retrace's two lines are the strip's first 320 x 2 / 449
            // columns; no beam anywhere.
            unsigned unmarked = 0;
            unsigned beyond = 0;
            unsigned beam = 0;
            for (unsigned y = xray::BeamPanel.y; y < xray::BeamPanel.Bottom(); ++y) {
                const emulator::Rgb colour = image.PixelColour(xray::BeamPanel.x, y);
                unmarked += !(colour == xray::RetraceShade || colour == xray::ThisPictureDot);
                beyond += image.PixelColour(xray::BeamPanel.x + 3, y) == xray::RetraceShade;
                for (unsigned x = xray::BeamPanel.x; x < xray::BeamPanel.Right(); ++x) {
                    beam += image.PixelColour(x, y) == xray::BeamColour;
                }
            }
            EXPECT_EQ(unmarked, 0u);
            EXPECT_EQ(beyond, 0u);
            EXPECT_EQ(beam, 0u);
        });
    EXPECT_TRUE(checked);
}

// Where the strip's band puts each store past the picture, the probe at a
// dot counts the stores there and gives their offsets' and times' range,
// against the stores themselves; between dots it says there are none.
TEST(XrayBand, TellsOfTheStoresAtADotPastThePicture)
{
    // Tall enough to point at in the window's 800 x 600.
    EXPECT_GE(xray::OffPictureBand.height, 16u);
    emulator::StopRequest stop;
    bool checked = false;
    RunWatching(
        runs::Program::Plasma, emulator::Screen::Scan::AsTheBeamShows,
        [&](const Seen& seen) {
            const emulator::AdapterView& view = seen.view;
            struct AtDot
            {
                unsigned count = 0;
                uint16_t low = 0xFFFF;
                uint16_t high = 0;
                Picoseconds first = 0;
                Picoseconds last = 0;
            };
            std::map<std::pair<unsigned, unsigned>, AtDot> dots;
            const xray::StorePlacer placer(view);
            const Picoseconds began = view.picture.time - view.timing.Frame();
            for (const emulator::StoreEvent& store : view.stores) {
                const std::optional<xray::StoreDot> dot = placer.Place(store);
                if (!dot || !dot->off_picture) {
                    continue;
                }
                AtDot& at = dots[{dot->x, dot->y}];
                at.first = at.count == 0 ? store.time - began : at.first;
                at.last = store.time - began;
                at.low = std::min(at.low, store.offset);
                at.high = std::max(at.high, store.offset);
                ++at.count;
            }
            if (checked || dots.size() < 10) {
                return;
            }
            checked = true;
            stop.Request(0);
            for (const auto& [where, at] :
                 {*dots.begin(), *std::next(dots.begin(), 5), *dots.rbegin()}) {
                const std::vector<std::string> lines =
                    xray::Probe(view, xray::OffPictureBand.x + where.first,
                                xray::OffPictureBand.y + where.second);
                const std::vector<std::string> expected = {
                    Text("BAND: %u STORE%s AT THIS DOT, PAST THE PICTURE'S 200 ROWS: NO PICTURE "
                         "SHOWS THEM",
                         at.count, at.count == 1 ? "" : "S"),
                    Text("OFFSETS A000:%04X TO A000:%04X", at.low, at.high),
                    Text("FROM %.3f TO %.3f MS AFTER THE RETRACE",
                         static_cast<double>(at.first) / 1e9, static_cast<double>(at.last) / 1e9),
                };
                EXPECT_EQ(lines, expected);
            }
            // A point of the band further than two pixels from every dot.
            for (unsigned y = 0; y < xray::OffPictureBand.height; ++y) {
                for (unsigned x = 0; x < xray::OffPictureBand.width; ++x) {
                    const bool near = std::any_of(dots.begin(), dots.end(), [&](const auto& dot) {
                        return std::max(std::max(dot.first.first, x) - std::min(dot.first.first, x),
                                        std::max(dot.first.second, y) -
                                            std::min(dot.first.second, y)) <= 2;
                    });
                    if (!near) {
                        const std::vector<std::string> lines = xray::Probe(
                            view, xray::OffPictureBand.x + x, xray::OffPictureBand.y + y);
                        ASSERT_FALSE(lines.empty());
                        EXPECT_EQ(lines.front(),
                                  "BAND OF STORES PAST THE PICTURE'S 200 ROWS: NONE HERE");
                        return;
                    }
                }
            }
        },
        &stop);
    EXPECT_TRUE(checked);
}

} // namespace
