/*
 * Alternates between the console and the session on one stack: while the console holds, the
 * session is not resumed, and otherwise one event is run and answered.
 */
#include "console/watched_run.hpp"

namespace console {

int RunWatched(Session& session, ConsoleScreen& console, RealTimePacer& clock)
{
    for (;;) {
        if (console.Holds()) {
            console.WhileHeld();
            if (const std::optional<emulator::HoldCondition> step = console.TakeStep()) {
                session.HoldAt(*step);
            }
            // Arming a step resumes nothing by itself; Holds() is asked again, and only a false
            // answer lets the run move towards the condition.
            continue;
        }
        switch (session.RunToNextEvent()) {
        case Session::Event::Ended:
            return session.Status();
        case Session::Event::Wait:
            console.BeforeWait();
            clock.WaitUntil(session.WakeAt());
            break;
        case Session::Event::Picture:
            // A click on the X-ray arms its store while the run goes on.
            if (const std::optional<emulator::HoldCondition> step = console.TakeStep()) {
                session.HoldAt(*step);
            }
            break;
        case Session::Event::Held: {
            const std::optional<emulator::AdapterView> view = session.HeldView();
            // The pointer is good for this call only, as the view is local to the case.
            console.ShowHeld(session.HeldPicture(), view ? &*view : nullptr);
            break;
        }
        }
    }
}

} // namespace console
