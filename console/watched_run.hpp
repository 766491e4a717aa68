// The loop of a face that a person watches on the real clock (the window,
// the terminal): run the session to its next event, and in between take
// input, hold while paused, and wait for real time where the machine runs
// ahead. The program's stack is never below this loop: paused, only the
// face waits.
#pragma once

#include "console/console_screen.hpp"
#include "console/real_time_pacer.hpp"
#include "console/session.hpp"

namespace console {

// Returns the program's exit code, or the status a stop asked for.
int RunWatched(Session& session, ConsoleScreen& console, RealTimePacer& clock);

} // namespace console
