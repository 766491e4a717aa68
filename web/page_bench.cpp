// The measure of the page's store path: plasma frames on the virtual clock,
// in WebAssembly, for the browser test to set beside the native benchmark.
#include "web/page_bench.hpp"
#include "display/display.hpp"
#include "emulator/current_machine.hpp"
#include "plasma/plasma.hpp"

#include <emscripten.h>
#include <memory>

namespace web {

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
