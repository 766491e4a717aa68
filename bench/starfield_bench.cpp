// One starfield frame (erase, draw, advance) on the virtual clock: the
// effect's integer work plus the emulated adapter taking its stores.
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"
#include "starfield/starfield.hpp"

#include <benchmark/benchmark.h>

namespace {

void StarfieldFrame(benchmark::State& state)
{
    emulator::Machine machine;
    emulator::ScopedMachine installed(machine);
    starfield::InitStarfield();
    starfield::EnterGreyMode();
    for (auto _ : state) {
        starfield::EraseStars();
        starfield::DrawStars();
        starfield::AdvanceDrift();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StarfieldFrame)->Unit(benchmark::kMicrosecond);

// The same number of stores with no effect behind them, to show the share of
// the frame that is the emulated adapter's.
void StarfieldStoresAlone(benchmark::State& state)
{
    emulator::Machine machine;
    emulator::ScopedMachine installed(machine);
    pc::BiosSetVideoMode(0x13);
    for (auto _ : state) {
        for (uint16_t i = 0; i < 2 * starfield::StarCount; ++i) {
            pc::StoreVideoByte(static_cast<uint16_t>(i * 7), 1);
        }
    }
}
BENCHMARK(StarfieldStoresAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
