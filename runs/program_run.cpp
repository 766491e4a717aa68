/*
 * Drives a session event by event on a host with a fixed time of day. RunOnVirtualClock sets up
 * the caller's hooks before the first event and gathers the results after the loop, while
 * MeasureRunLength keeps only the time of return.
 */
#include "runs/program_run.hpp"

#include "console/session.hpp"

namespace runs {

Finished RunOnVirtualClock(Program program, emulator::Screen& screen, pc::TimeOfDay time_of_day,
                           const RunParts& parts)
{
    emulator::FixedHost host(time_of_day);
    console::Session session({.program = EntryOf(program),
                              .screen = &screen,
                              .host = &host,
                              .stop = parts.stop,
                              .watch = parts.watch,
                              .show_what_is_left = true});
    if (parts.switched_on) {
        parts.switched_on(session.Machine());
    }
    // Set before the loop, so that a condition met early in the run is not missed.
    if (parts.hold) {
        session.HoldAt(*parts.hold, parts.hold_from);
    }
    Finished finished;
    for (;;) {
        // Events other than Ended and Held need nothing here, and the loop goes on.
        const console::Session::Event event = session.RunToNextEvent();
        if (event == console::Session::Event::Ended) {
            break;
        }
        if (event == console::Session::Event::Held) {
            finished.held = true;
            if (parts.held) {
                const std::optional<emulator::AdapterView> view = session.HeldView();
                // The pointer is to a local view, so `held` may use it only during the call. It is
                // null when the session has no view.
                parts.held(session.Held(), session.HeldPicture(), view ? &*view : nullptr);
            }
            break;
        }
    }
    // A held run arrives here too, so `held` must be looked at before the fields are read as those
    // of a finished program.
    emulator::Machine& machine = session.Machine();
    finished.exit_code = session.Status();
    finished.stopped = parts.stop != nullptr && parts.stop->Requested();
    finished.ended_at = session.ReturnedAt();
    finished.final_screen = machine.VideoBeam().LastPicture();
    finished.frame_period = machine.VideoBeam().Timing().Frame();
    finished.console = host.Console();
    return finished;
}

emulator::Picoseconds MeasureRunLength(Program program, pc::TimeOfDay time_of_day)
{
    emulator::HeadlessScreen no_scan_out;
    emulator::FixedHost host(time_of_day);
    console::Session session({.program = EntryOf(program), .screen = &no_scan_out, .host = &host});
    // With no stop or hold given, the loop waits for Ended alone.
    while (session.RunToNextEvent() != console::Session::Event::Ended) {
    }
    return session.ReturnedAt();
}

} // namespace runs
