// The machines of the page: the one place its code puts a machine together.
#include "web/page_machine.hpp"

#include "console/console_screen.hpp"
#include "display/display.hpp"
#include "emulator/current_machine.hpp"
#include "plasma/plasma.hpp"
#include "process/standard_host.hpp"
#include "web/page_outlet.hpp"
#include "web/page_pacer.hpp"

#include <emscripten.h>
#include <memory>

namespace web {

int RunInPage(const PageRun& run)
{
    PagePacer real_time;
    PageVirtualPacer virtual_clock;
    emulator::Pacer& pacer =
        run.virtual_clock ? static_cast<emulator::Pacer&>(virtual_clock) : real_time;
    emulator::FixedHost fixed_host(run.time_of_day.value_or(pc::TimeOfDay{}));
    process::StandardHost browser_host;
    emulator::Host& clock =
        run.time_of_day ? static_cast<emulator::Host&>(fixed_host) : browser_host;
    PageOutlet outlet;
    console::ConsoleScreen screen(outlet, pacer, nullptr);
    real_time.TellBeforeWaits(screen);
    if (run.xray) {
        screen.Panel().Press(console::PanelKey::ToggleXray);
    }
    const auto machine =
        std::make_unique<emulator::Machine>(emulator::MachineParts{&pacer, &screen, &clock});
    screen.Connect(*machine);
    const emulator::ScopedMachine installed(*machine);
    SetCurrentPanel(&screen.Panel());
    struct Unset
    {
        ~Unset() { SetCurrentPanel(nullptr); }
    } unset;
    const int status = run.program();
    machine->ShowWhatIsLeft();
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
