// The demos run in-process on the virtual clock: no sleeping, no window, the
// same pictures every time for the same time of day. Each run is a session
// (console/session.hpp) with the virtual clock; the programs and what is
// known of each are the registry (runs/programs.hpp).
#pragma once

#include "display/pc.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/frame.hpp"
#include "emulator/hold_condition.hpp"
#include "emulator/machine.hpp"
#include "emulator/screen.hpp"
#include "emulator/stop_request.hpp"
#include "emulator/time.hpp"
#include "runs/programs.hpp"

#include <functional>
#include <optional>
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
    bool stopped = false; // ended by `stop`: exit_code is the status it asked for
    bool held = false;    // ended where RunParts::hold was met
};

struct RunParts
{
    // Asks the run to end at its next picture (kept by the caller).
    const emulator::StopRequest* stop = nullptr;
    // Watches the whole run from power-on (kept by the caller).
    emulator::AdapterWatch* watch = nullptr;
    // Handed the machine before the program starts (to attach an access
    // log, say).
    std::function<void(emulator::Machine&)> switched_on = {};
    // Holds the run where `hold` is first met from emulated time
    // `hold_from` on: `held` is handed the moment (the picture half drawn,
    // the adapter as it stands, from `watch` where given) and the run ends
    // there.
    std::optional<emulator::HoldCondition> hold = {};
    emulator::Picoseconds hold_from = 0;
    std::function<void(const emulator::HeldMoment&, const emulator::Frame& picture,
                       const emulator::AdapterView* view)>
        held = {};
};

// Runs the program's own entry from power-on to exit, and the adapter two
// frames on, with `screen` (kept by the caller) as the machine's screen and
// `time_of_day` as the clock the program reads.
Finished RunOnVirtualClock(Program program, emulator::Screen& screen, pc::TimeOfDay time_of_day,
                           const RunParts& parts = {});

// Emulated time from power-on to the program's exit, measured by a whole run
// on the virtual clock with no scan-out (some 50 ms of CPU), at
// `time_of_day`: the starfield's stars move its end by some microseconds.
emulator::Picoseconds MeasureRunLength(Program program, pc::TimeOfDay time_of_day);

} // namespace runs
