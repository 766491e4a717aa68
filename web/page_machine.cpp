// The page's run: the one place its code puts a run together.
#include "web/page_machine.hpp"

#include "console/console_screen.hpp"
#include "console/session.hpp"
#include "process/standard_host.hpp"
#include "web/page_outlet.hpp"
#include "web/page_pacer.hpp"

#include <emscripten.h>
#include <memory>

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

    double Step()
    {
        const double began = emscripten_get_now();
        for (;;) {
            if (console_.Holds()) {
                console_.WhileHeld();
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
                if (emscripten_get_now() - began >= StepBudget) {
                    return step::Again;
                }
                break;
            }
        }
    }

    int Status() const { return session_.Status(); }

  private:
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

int RunStatus()
{
    return current ? current->Status() : -1;
}

} // namespace web
