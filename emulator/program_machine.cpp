// The machine a program runs on, on the host: paced by the real clock, with
// the screen that suits where it runs, console text to standard output and
// the host's time of day.
#include "emulator/current_machine.hpp"
#include "emulator/prompt_wakes.hpp"
#include "emulator/real_time_pacer.hpp"
#include "emulator/screen_choice.hpp"
#include "emulator/standard_host.hpp"

#include <csignal>

namespace emulator {

Machine& ProgramMachine()
{
    static Machine machine = [] {
        // A closed pipe on standard output must not end the run.
        std::signal(SIGPIPE, SIG_IGN);
        RequestPromptWakes();
        MachineOptions options;
        options.pacer = std::make_unique<RealTimePacer>();
        options.screen = ChooseScreen();
        options.host = std::make_unique<StandardHost>();
        return Machine(std::move(options));
    }();
    return machine;
}

} // namespace emulator
