// A click on a lit pixel of the held X-ray arms "stop at the next store
// here": the title says the condition, and once resumed the run holds at
// the next store to that pixel's byte. Mode 13h keeps pixel (x, y) at
// offset y * 320 + x; the starfield erases a lit star in the frame after.
#include "console/console_screen.hpp"
#include "console/session.hpp"
#include "console/watched_run.hpp"
#include "runs/programs.hpp"
#include "xray/xray_composer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};
constexpr uint64_t PauseAt = 100;

// No real time: the session runs on the virtual clock and never waits.
class NoRealTime final : public RealTimePacer
{
  protected:
    emulator::Picoseconds RealNow() const override { return 0; }
    void WaitForRealTime(emulator::Picoseconds moment) override { (void)moment; }
};

// Shows the X-ray, pauses at picture PauseAt, clicks a lit pixel there,
// resumes, and stops the run at the hold that follows.
class ClickingOutlet final : public Outlet
{
  public:
    explicit ClickingOutlet(emulator::StopRequest& stop) : stop_(stop) {}
    bool ShowsXray() const override { return true; }
    void ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view,
                  const std::vector<std::string>& probe) override
    {
        (void)xray;
        (void)probe;
        shown = view.picture.number;
        if (view.held != nullptr) {
            held_cause = view.held->cause;
            stop_.Request(0);
        } else if (shown >= PauseAt && !lit) {
            lit = FirstLitPixel(view.picture);
        }
    }
    void Note(std::string_view note) override { notes.emplace_back(note); }
    bool TakeInput(FrontPanel& panel, bool wait) override
    {
        if (!panel.XrayOn()) {
            panel.Press(PanelKey::ToggleXray);
        }
        if (lit && !paused_) {
            paused_ = true;
            panel.Press(PanelKey::PauseResume);
        } else if (wait && !clicked_) {
            clicked_ = true;
            panel.Click({xray::PicturePanel.x + lit->x, xray::PicturePanel.y + lit->y});
        } else if (wait && clicked_) {
            panel.Press(PanelKey::PauseResume);
        }
        return true;
    }

    std::optional<presentation::Point> lit; // in the picture's pixels
    uint64_t shown = 0;
    std::vector<std::string> notes;
    std::string held_cause;

  private:
    static std::optional<presentation::Point> FirstLitPixel(const emulator::Frame& picture)
    {
        for (unsigned y = picture.height / 2; y < picture.height; ++y) {
            for (unsigned x = 0; x < picture.width; ++x) {
                if (picture.Pixel(x, y) != 0) {
                    return presentation::Point{x, y};
                }
            }
        }
        return std::nullopt;
    }

    emulator::StopRequest& stop_;
    bool paused_ = false;
    bool clicked_ = false;
};

std::string Hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

TEST(StopHereClick, AClickOnALitPixelHoldsAtTheNextStoreToIt)
{
    emulator::StopRequest stop;
    ClickingOutlet outlet(stop);
    emulator::Pacer virtual_clock;
    NoRealTime no_real_time;
    ConsoleScreen console(outlet, virtual_clock, &stop);
    emulator::FixedHost host(Noon);
    Session session({.program = runs::EntryOf(runs::Program::Starfield),
                     .screen = &console,
                     .host = &host,
                     .stop = &stop});
    RunWatched(session, console, no_real_time);

    ASSERT_TRUE(outlet.lit) << "no lit pixel from picture " << PauseAt;
    const unsigned offset = outlet.lit->y * 320 + outlet.lit->x;
    ASSERT_FALSE(outlet.notes.empty());
    EXPECT_EQ(outlet.notes.front(), "STOP AT STORE:" + Hex4(offset));
    EXPECT_EQ(outlet.held_cause.rfind("STORE " + Hex4(offset), 0), 0u) << outlet.held_cause;
    EXPECT_EQ(session.HoldsMet(), 1u);
}

} // namespace
} // namespace console
