// A program's run on the host, and the one place it is put together: a
// session paced by the real clock, its console showing on the outlet that
// VGA_SCREEN asks for or the host offers, console text to standard output
// and the host's time of day, run in the watched face's loop. However the run
// ends, it ends here: the program returns, or a signal or the screen asks
// for a stop and the session is not resumed; the screen gives the terminal
// or the window back as it closes.
#include "console/console_screen.hpp"
#include "console/session.hpp"
#include "console/watched_run.hpp"
#include "display/pc.hpp"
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

namespace pc {

int RunProgram(int (*entry)())
{
    host::KeepStandardDescriptorsOpen();
    // A closed pipe on standard output must not end the run.
    std::signal(SIGPIPE, SIG_IGN);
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
    return console::RunWatched(session, console, pacer);
}

} // namespace pc
