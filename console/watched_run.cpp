#include "console/watched_run.hpp"

namespace console {

int RunWatched(Session& session, ConsoleScreen& console, RealTimePacer& clock)
{
    for (;;) {
        if (console.Holds()) {
            console.WhileHeld();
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
            break;
        }
    }
}

} // namespace console
