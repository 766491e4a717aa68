// The machines of the page: the one place its code puts a machine together.
#include "web/page_machine.hpp"

#include "display/display.hpp"
#include "emulator/current_machine.hpp"
#include "host/standard_host.hpp"
#include "plasma/plasma.hpp"
#include "web/page_pacer.hpp"
#include "web/page_screen.hpp"

#include <emscripten.h>
#include <memory>

namespace web {

int RunInPage(const PageRun& run)
{
    emulator::MachineOptions options;
    if (run.virtual_clock) {
        options.pacer = std::make_unique<PageVirtualPacer>();
    }
    auto screen = std::make_unique<PageScreen>();
    PageScreen& page_screen = *screen;
    if (run.xray) {
        page_screen.Press(host::PanelKey::ToggleXray);
    }
    if (!run.virtual_clock) {
        // A pause is skipped, as after a stop of the whole process: the
        // machine goes on from where it stood, the run ends that much later.
        auto pacer = std::make_unique<PagePacer>();
        PagePacer& page_pacer = *pacer;
        page_screen.WhenResumed(
            [&page_pacer](double milliseconds) { page_pacer.Skip(milliseconds); });
        options.pacer = std::move(pacer);
    }
    options.screen = std::move(screen);
    if (run.time_of_day) {
        options.host = std::make_unique<emulator::FixedHost>(*run.time_of_day);
    } else {
        options.host = std::make_unique<host::StandardHost>();
    }
    const auto machine = std::make_unique<emulator::Machine>(std::move(options));
    const emulator::ScopedMachine installed(*machine);
    SetCurrentPageScreen(&page_screen);
    struct Unset
    {
        ~Unset() { SetCurrentPageScreen(nullptr); }
    } unset;
    const int status = run.program();
    // The picture the program leaves behind, as the beam shows it next.
    machine->RunUntil(machine->Now() + 2 * machine->VideoBeam().Timing().Frame());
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
