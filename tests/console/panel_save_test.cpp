// The front panel's save, pressed quickly again and again: every press is
// one save of the picture shown, however many come before the console next
// looks; where the picture shown has no state kept with it (a text mode's),
// the outlet is told why, once for each press.
#include "console/console_screen.hpp"
#include "runs/program_run.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};
constexpr size_t Presses = 3;

// Presses S `Presses` times at once, at the first picture it is shown from
// `press_at` on, and asks the run to stop once that many saves are made.
class SavingOutlet final : public Outlet
{
  public:
    SavingOutlet(uint64_t press_at, emulator::StopRequest* stop) : press_at_(press_at), stop_(stop)
    {
    }

    bool ShowsXray() const override { return true; }
    void Show(const emulator::Frame& picture) override { shown_ = picture.number; }
    void ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view,
                  const std::vector<std::string>& probe) override
    {
        (void)xray;
        (void)probe;
        shown_ = view.picture.number;
    }
    bool TakeInput(FrontPanel& panel, bool wait) override
    {
        (void)wait;
        if (!pressed_ && shown_ >= press_at_) {
            pressed_ = true;
            pressed_at = shown_;
            for (size_t i = 0; i < Presses; ++i) {
                panel.Press(PanelKey::SaveState);
            }
        }
        return true;
    }
    void SaveState(const emulator::AdapterView& view) override
    {
        saved.push_back(view.picture.number);
        if (stop_ != nullptr && saved.size() == Presses) {
            stop_->Request(0);
        }
    }
    void CannotSave(std::string_view reason) override { reasons.emplace_back(reason); }

    uint64_t pressed_at = 0;
    std::vector<uint64_t> saved;
    std::vector<std::string> reasons;

  private:
    uint64_t press_at_;
    emulator::StopRequest* stop_;
    uint64_t shown_ = 0;
    bool pressed_ = false;
};

TEST(PanelSave, EveryPressAtOnceSavesThePictureShown)
{
    emulator::StopRequest stop;
    SavingOutlet outlet(20, &stop);
    emulator::Pacer virtual_clock;
    ConsoleScreen console(outlet, virtual_clock, &stop);
    runs::RunOnVirtualClock(runs::Program::Starfield, console, Noon, {.stop = &stop});
    EXPECT_EQ(outlet.saved, std::vector<uint64_t>(Presses, outlet.pressed_at));
    EXPECT_EQ(outlet.reasons, std::vector<std::string>{});
}

TEST(PanelSave, EveryPressAtATextPictureSaysWhyNothingIsSaved)
{
    SavingOutlet outlet(0, nullptr);
    emulator::Pacer virtual_clock;
    ConsoleScreen console(outlet, virtual_clock, nullptr);
    emulator::Frame text;
    text.kind = emulator::Frame::Kind::Text;
    console.Present(text);
    EXPECT_EQ(outlet.saved, std::vector<uint64_t>{});
    ASSERT_EQ(outlet.reasons.size(), Presses);
    for (const std::string& reason : outlet.reasons) {
        EXPECT_NE(reason.find("text mode"), std::string::npos) << reason;
    }
}

} // namespace
} // namespace console
