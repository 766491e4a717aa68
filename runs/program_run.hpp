// The demos run in-process on the virtual clock: no sleeping, no window, the
// same pictures every time for the same time of day. The programs and what
// is known of each are the console's registry (console/programs.hpp).
#pragma once

#include "display/pc.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/frame.hpp"
#include "emulator/machine.hpp"
#include "emulator/screen.hpp"
#include "emulator/stop_request.hpp"
#include "emulator/time.hpp"
#include "runs/programs.hpp"

#include <functional>
#include <string>

namespace runs {

// How a run ended.
struct Finished
{
    int exit_code = -1;
    std::string console;                    // the text written to the DOS console
    emulator::Picoseconds ended_at = 0;     // emulated time from power-on to exit
    emulator::Picoseconds frame_period = 0; // the adapter's refresh period at exit
    // What the adapter shows once the program has ended (when the screen
    // takes pictures): the run goes on for two frames after the exit, and
    // the screen is handed them too, as a page or a window shows them.
    emulator::Frame final_screen;
};

// Runs the program's own entry from power-on to exit, and the adapter two
// frames on, with `screen` (kept by the caller) as the machine's screen and
// `time_of_day` as the clock the program reads.
// A run asked to end by `stop` (kept by the caller) unwinds with
// emulator::RunStopped. `switched_on`, when given, is handed the machine
// before the program starts (to attach an observer, to connect a console).
using SwitchedOn = std::function<void(emulator::Machine&)>;
Finished RunOnVirtualClock(runs::Program program, emulator::Screen& screen,
                           pc::TimeOfDay time_of_day, const emulator::StopRequest* stop = nullptr,
                           const SwitchedOn& switched_on = {});

// For `switched_on`: `watch` watches the whole run.
SwitchedOn Watching(emulator::AdapterWatch& watch);

} // namespace runs
