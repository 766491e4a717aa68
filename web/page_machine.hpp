// The page's run: a session of the demo chosen, its console showing on the
// page, driven by the page's loop (page_run.js) one step at a time. A step
// runs the program on until the page must have the thread back: a wait for
// real time, a hold at a picture, the run's end, or, when the machine runs
// without waits, a frame's worth of the page's time.
#pragma once

#include "display/pc.hpp"

#include <optional>
#include <string_view>

namespace web {

struct PageRun
{
    int (*program)() = nullptr;               // the program's main sequence
    bool virtual_clock = false;               // no waiting: as fast as the machine goes
    std::optional<pc::TimeOfDay> time_of_day; // the browser's when empty
    bool xray = false;                        // the X-ray on from the start
};

// What the page does after a step.
namespace step {
constexpr double Again = -1; // gives the browser the thread and steps again at once
constexpr double Held = -2;  // steps again after the next front panel press
constexpr double Ended = -3; // the run is over: RunStatus() says how
// Otherwise: the browser's clock (ms) at which to step again, at an
// animation frame.
} // namespace step

// Starts a run, the one of the page (a run under way is let go).
void StartRun(const PageRun& run);
double StepRun();
// Arms the condition `text` names (emulator/hold_condition.hpp) on the run
// under way as it next steps; false, the page's status saying why, where
// the text names none or no run is under way.
bool StopRunAt(std::string_view text);
// The program's exit code, once the run has ended.
int RunStatus();

} // namespace web
