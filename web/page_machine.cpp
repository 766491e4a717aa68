// The one place the page's code reaches into the machine.
#include "web/page_machine.hpp"

#include "display/display.hpp"
#include "emulator/current_machine.hpp"
#include "plasma/plasma.hpp"
#include "web/page_screen.hpp"

#include <emscripten.h>
#include <memory>

namespace web {

int RunInPage(const PageRun& run)
{
    emulator::MachineOptions options;
    options.clock = run.clock;
    options.screen = std::make_unique<PageScreen>();
    options.time_of_day = run.time_of_day;
    const auto machine = std::make_unique<emulator::Machine>(std::move(options));
    const emulator::ScopedMachine installed(*machine);
    const int status = run.program();
    // The picture the program leaves behind, as the beam shows it next.
    machine->RunUntil(machine->Now() + 2 * machine->Timing().Frame());
    return status;
}

double MeasurePlasmaFrameTime(unsigned frames)
{
    const auto machine = std::make_unique<emulator::Machine>();
    const emulator::ScopedMachine installed(*machine);
    InitUnchainedMode();
    plasma::InitPlasma();
    const double start = emscripten_get_now();
    for (unsigned i = 0; i < frames; ++i) {
        plasma::PlasmaFrame();
    }
    return (emscripten_get_now() - start) / frames;
}

} // namespace web
