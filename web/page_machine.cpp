// The page's run: the one place its code puts a run together.
#include "web/page_machine.hpp"

#include "console/console_screen.hpp"
#include "console/session.hpp"
#include "emulator/hold_condition.hpp"
#include "process/standard_host.hpp"
#include "web/page_outlet.hpp"
#include "web/page_pacer.hpp"

#include <emscripten.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// Implemented by the page (page_library.js): the page's status line, after
// the demo's name.
extern "C" void PagePresentStatus(const char* text, unsigned length); // ASCII

namespace web {

namespace {

// The page draws at its animation frames: a machine that runs without
// waiting gives it the thread back at least this often.
constexpr double StepBudget = 16.0; // ms

class Run
{
  public:
    explicit Run(const PageRun& run)
        : fixed_host_(run.time_of_day.value_or(pc::TimeOfDay{})),
          console_(outlet_, run.virtual_clock ? virtual_clock_ : real_time_, nullptr),
          session_({.program = run.program,
                    .screen = &console_,
                    .clock = run.virtual_clock ? nullptr : &real_time_,
                    .host = run.time_of_day ? static_cast<emulator::Host*>(&fixed_host_)
                                            : &browser_host_,
                    .show_what_is_left = true})
    {
        if (run.xray) {
            console_.Panel().Press(console::PanelKey::ToggleXray);
        }
        SetCurrentPanel(&console_.Panel());
    }
    ~Run() { SetCurrentPanel(nullptr); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // A condition from the page's form, armed as the run next steps.
    void StopAt(const emulator::HoldCondition& condition) { asked_ = condition; }

    double Step()
    {
        const double began = emscripten_get_now();
        if (asked_) {
            Arm(*std::exchange(asked_, std::nullopt));
            Say("stop at " + armed_ + " armed");
        }
        for (;;) {
            if (console_.Holds()) {
                console_.WhileHeld();
                ArmStep();
                if (console_.Holds()) {
                    return step::Held;
                }
                continue;
            }
            switch (session_.RunToNextEvent()) {
            case console::Session::Event::Ended:
                return step::Ended;
            case console::Session::Event::Wait:
                console_.BeforeWait();
                return real_time_.BrowserTime(session_.WakeAt());
            case console::Session::Event::Picture:
                ArmStep();
                if (emscripten_get_now() - began >= StepBudget) {
                    return step::Again;
                }
                break;
            case console::Session::Event::Held: {
                const std::optional<emulator::AdapterView> view = session_.HeldView();
                console_.ShowHeld(session_.HeldPicture(), view ? &*view : nullptr);
                const emulator::HeldMoment& held = session_.Held();
                Say("held at " + armed_ + ", scan line " + std::to_string(held.scan_line) + ": " +
                    held.cause);
                break;
            }
            }
        }
    }

    int Status() const { return session_.Status(); }

  private:
    void Arm(const emulator::HoldCondition& condition)
    {
        session_.HoldAt(condition);
        armed_ = emulator::HoldConditionText(condition);
    }
    // A step by scan line or by store, or a click on the X-ray, asked of
    // the console.
    void ArmStep()
    {
        if (const std::optional<emulator::HoldCondition> step = console_.TakeStep()) {
            Arm(*step);
        }
    }
    static void Say(const std::string& text)
    {
        PagePresentStatus(text.data(), static_cast<unsigned>(text.size()));
    }

    std::optional<emulator::HoldCondition> asked_;
    std::string armed_; // the condition armed last, as given
    PagePacer real_time_;
    emulator::Pacer virtual_clock_;
    emulator::FixedHost fixed_host_;
    process::StandardHost browser_host_;
    PageOutlet outlet_;
    console::ConsoleScreen console_;
    console::Session session_;
};

std::unique_ptr<Run> current;

} // namespace

void StartRun(const PageRun& run)
{
    current.reset();
    current = std::make_unique<Run>(run);
}

double StepRun()
{
    return current ? current->Step() : step::Ended;
}

bool StopRunAt(std::string_view text)
{
    if (!current) {
        return false;
    }
    const std::optional<emulator::HoldCondition> condition = emulator::ParseHoldCondition(text);
    if (!condition) {
        const std::string said =
            "no condition to stop at: give " + std::string(emulator::HoldConditionForms);
        PagePresentStatus(said.data(), static_cast<unsigned>(said.size()));
        return false;
    }
    current->StopAt(*condition);
    return true;
}

int RunStatus()
{
    return current ? current->Status() : -1;
}

} // namespace web
