// A whole run on a clock the test drives, worked through the front panel as
// a person would: paused at one picture, stepped, stepped twice at once,
// gone back and as far back as the console keeps, on again through them to
// a new picture, resumed. Every picture it shows, first or again, and every
// store of each, must be the one a run never paused shows at that number (the virtual clock's, as
// record takes it); the time spent paused, and the window's opening at the first mode set with its
// first drawing, only make the run end that much later.
#include "console/console_screen.hpp"
#include "console/watched_run.hpp"
#include "emulator/current_machine.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace console {
namespace {

using emulator::Milliseconds;
using emulator::Picoseconds;

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};

// What a picture is made of: its pixels and colours, and its frame's
// stores, each with the emulated time it began.
struct Made
{
    std::vector<uint8_t> pixels;
    std::array<emulator::Rgb, 256> colours{};
    std::vector<emulator::StoreEvent> stores;
    bool operator==(const Made& other) const
    {
        if (pixels != other.pixels || colours != other.colours ||
            stores.size() != other.stores.size()) {
            return false;
        }
        for (size_t i = 0; i < stores.size(); ++i) {
            const emulator::StoreEvent& a = stores[i];
            const emulator::StoreEvent& b = other.stores[i];
            if (a.time != b.time || a.offset != b.offset || a.bytes != b.bytes) {
                return false;
            }
        }
        return true;
    }
};

Made MadeOf(const emulator::AdapterView& view)
{
    return {view.picture.pixels, view.picture.colours, view.stores};
}

// The run never paused: on the virtual clock, with the adapter watched from
// power-on, as record --xray takes it.
class ReferenceSink final : public runs::PictureSink
{
  public:
    explicit ReferenceSink(emulator::AdapterWatch& watch) : watch_(watch) {}
    void Take(const emulator::Frame& picture, bool last_of_mode) override
    {
        if (!last_of_mode) {
            made[picture.number] = MadeOf(watch_.View(picture));
        }
    }
    std::map<uint64_t, Made> made;

  private:
    emulator::AdapterWatch& watch_;
};

// Real time as the test has it: it moves when the machine waits, and when
// the outlet says time passes.
class FakeClockPacer final : public RealTimePacer
{
  public:
    Picoseconds real = 0;

    void Pass(Picoseconds time) { real += time; }

  protected:
    Picoseconds RealNow() const override { return real; }
    void WaitForRealTime(Picoseconds moment) override { real = std::max(real, moment); }
};

// A person at the panel. The X-ray is on from the start, so that every
// picture comes with its stores.
class ScriptedOutlet final : public Outlet
{
  public:
    // At the first picture numbered `pause_at` or later: Space. Held there:
    // a look of `look`, then →; held again: a look, then → twice at once;
    // then ← three times; then ← far more often than pictures are kept;
    // then → once for each picture kept and once more; each time after a
    // look. Held again: a look, then Space.
    ScriptedOutlet(FakeClockPacer& clock, uint64_t pause_at, Picoseconds look, Picoseconds opening)
        : clock_(clock), pause_at_(pause_at), look_(look), opening_(opening)
    {
    }

    // The window opens, and its first drawing makes its surfaces: each
    // takes half the opening's time.
    void ModeSet(uint8_t mode, bool text) override
    {
        (void)mode;
        if (!text && !opened_) {
            opened_ = true;
            drawn_ = false;
            clock_.Pass(opening_ / 2);
        }
    }
    void ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view,
                  const std::vector<std::string>& probe) override
    {
        (void)xray;
        (void)probe;
        if (!drawn_) {
            drawn_ = true;
            clock_.Pass(opening_ / 2);
        }
        last_number_ = view.picture.number;
        if (made.contains(last_number_)) {
            shown_again.emplace_back(last_number_, MadeOf(view));
        } else {
            made[last_number_] = MadeOf(view);
        }
    }
    bool TakeInput(FrontPanel& panel, bool wait) override
    {
        if (!wait) {
            if (!paused_ && last_number_ >= pause_at_) {
                paused_ = true;
                panel.Press(PanelKey::PauseResume);
            }
            return true;
        }
        held_at.push_back(last_number_);
        clock_.Pass(look_);
        paused_time += look_;
        switch (held_at.size()) {
        case 1:
            panel.Press(PanelKey::Step);
            break;
        case 2:
            panel.Press(PanelKey::Step);
            panel.Press(PanelKey::Step);
            break;
        case 3:
            Press(panel, PanelKey::StepBack, 3);
            break;
        case 4:
            Press(panel, PanelKey::StepBack, 2 * PictureHistory::StepsBack);
            break;
        case 5:
            Press(panel, PanelKey::Step, PictureHistory::StepsBack + 1);
            break;
        default:
            panel.Press(PanelKey::PauseResume);
            break;
        }
        return true;
    }

    void Note(std::string_view note) override { notes.emplace_back(note); }

    std::map<uint64_t, Made> made; // as first shown
    std::vector<std::string> notes;
    std::vector<std::pair<uint64_t, Made>> shown_again;
    std::vector<uint64_t> held_at;
    Picoseconds paused_time = 0;

  private:
    static void Press(FrontPanel& panel, PanelKey key, size_t times)
    {
        for (size_t i = 0; i < times; ++i) {
            panel.Press(key);
        }
    }

    FakeClockPacer& clock_;
    uint64_t pause_at_;
    Picoseconds look_;
    Picoseconds opening_;
    bool opened_ = false;
    bool drawn_ = true;
    bool paused_ = false;
    uint64_t last_number_ = 0;
};

struct PanelCase
{
    runs::Program program;
    uint64_t pause_at;
};

void PrintTo(const PanelCase& c, std::ostream* out)
{
    *out << runs::NameOf(c.program) << " paused at " << c.pause_at;
}

class FrontPanelRun : public ::testing::TestWithParam<PanelCase>
{
};

TEST_P(FrontPanelRun, PausedAndSteppedShowsThePicturesOfARunNeverPaused)
{
    const PanelCase c = GetParam();

    emulator::AdapterWatch watch;
    ReferenceSink reference(watch);
    runs::Capture capture(reference, emulator::Screen::Scan::AsTheBeamShows);
    const runs::Finished unpaused =
        runs::RunOnVirtualClock(c.program, capture, Noon, {.watch = &watch});

    FakeClockPacer clock;
    const Picoseconds look = Milliseconds(700);
    const Picoseconds opening = Milliseconds(300);
    ScriptedOutlet person(clock, c.pause_at, look, opening);
    ConsoleScreen screen(person, clock, nullptr);
    screen.Panel().Press(PanelKey::ToggleXray);
    emulator::FixedHost host(Noon);
    Session session(
        {.program = runs::EntryOf(c.program), .screen = &screen, .clock = &clock, .host = &host});
    EXPECT_EQ(RunWatched(session, screen, clock), 0);

    // Held at the picture paused at, after one step, after two more, three
    // back, as far back as is kept, and through them all to the next.
    ASSERT_EQ(person.held_at.size(), 6u);
    const uint64_t n = person.held_at[0];
    const uint64_t oldest = n + 3 - PictureHistory::StepsBack;
    EXPECT_EQ(person.held_at, (std::vector<uint64_t>{n, n + 1, n + 3, n, oldest, n + 4}));
    // Only the steps back past the oldest picture kept were said.
    ASSERT_EQ(person.notes.size(), 1u);
    EXPECT_NE(person.notes[0].find("OLDEST PICTURE KEPT"), std::string::npos) << person.notes[0];
    ASSERT_EQ(person.shown_again.size(), 2u);
    for (const auto& [number, again] : person.shown_again) {
        ASSERT_TRUE(reference.made.contains(number));
        EXPECT_TRUE(again == reference.made.at(number)) << "picture " << number << " shown again";
    }

    // Every picture both runs show is the same; the X-ray switched on before
    // power-on sees every frame whole.
    size_t compared = 0;
    for (const auto& [number, made] : reference.made) {
        const auto shown = person.made.find(number);
        if (shown == person.made.end()) {
            continue;
        }
        ++compared;
        ASSERT_TRUE(shown->second == made)
            << "picture " << number << " (paused at " << n << "): " << shown->second.stores.size()
            << " stores, " << made.stores.size() << " in the run never paused";
    }
    EXPECT_EQ(compared, reference.made.size()) << "a picture of the run never paused is missing";

    // The same run in emulated time; in real time, longer by the pauses and
    // the window's opening, to within the lead stores may take.
    EXPECT_EQ(session.ReturnedAt(), unpaused.ended_at);
    const Picoseconds expected = unpaused.ended_at + person.paused_time + opening;
    EXPECT_LE(clock.real, expected + MaximumLead);
    EXPECT_GE(clock.real + MaximumLead, expected);
}

INSTANTIATE_TEST_SUITE_P(Demos, FrontPanelRun,
                         ::testing::Values(PanelCase{runs::Program::Starfield, 140},
                                           PanelCase{runs::Program::Plasma, 300}),
                         [](const ::testing::TestParamInfo<PanelCase>& param_info) {
                             return std::string(runs::NameOf(param_info.param.program));
                         });

} // namespace
} // namespace console
