// A program's run on the host, and the one place it is put together: a
// session paced by the real clock, its console showing on the outlet that
// VGA_SCREEN asks for or the host offers, console text to standard output
// and the host's time of day, run in the watched face's loop. However the run
// ends, it ends here: the program returns, or a signal or the screen asks
// for a stop and the session is not resumed; the screen gives the terminal
// or the window back as it closes. VGA_STOP_AT holds the run, paused, where
// its condition is first met.
#include "console/console_screen.hpp"
#include "console/session.hpp"
#include "console/watched_run.hpp"
#include "display/pc.hpp"
#include "emulator/hold_condition.hpp"
#include "host/clock_pacer.hpp"
#include "host/prompt_wakes.hpp"
#include "host/screen_choice.hpp"
#include "host/standard_descriptors.hpp"
#include "host/stop_signals.hpp"
#include "process/standard_host.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace pc {

int RunProgram(int (*entry)())
{
    host::KeepStandardDescriptorsOpen();
    // A closed pipe on standard output must not end the run.
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<emulator::HoldCondition> stop_at;
    if (const char* text = std::getenv("VGA_STOP_AT"); text != nullptr && *text != '\0') {
        stop_at = emulator::ParseHoldCondition(text);
        if (!stop_at) {
            std::fprintf(stderr, "%s: VGA_STOP_AT names no condition: give %s\n",
                         program_invocation_short_name,
                         std::string(emulator::HoldConditionForms).c_str());
            return host::ScreenUnavailableStatus; // the same: what the shell asked for cannot be
                                                  // given
        }
    }
    emulator::StopRequest stop;
    const host::StopSignals signals(stop);
    host::ScreenChoice choice = host::ChooseScreen(std::getenv("VGA_SCREEN"), stop);
    if (!choice.screen) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, choice.error.c_str());
        return host::ScreenUnavailableStatus;
    }
    host::RequestPromptWakes();
    host::ClockPacer pacer;
    process::StandardHost standard_host;
    console::ConsoleScreen console(*choice.screen, pacer, &stop);
    console::Session session({.program = entry,
                              .screen = &console,
                              .clock = &pacer,
                              .host = &standard_host,
                              .stop = &stop});
    if (stop_at) {
        session.HoldAt(*stop_at);
    }
    const int status = console::RunWatched(session, console, pacer);
    if (stop_at && session.HoldsMet() == 0 && !stop.Requested()) {
        std::fprintf(stderr, "%s: the run ended before VGA_STOP_AT=%s was met\n",
                     program_invocation_short_name, emulator::HoldConditionText(*stop_at).c_str());
        return status != 0 ? status : 1;
    }
    return status;
}

} // namespace pc
