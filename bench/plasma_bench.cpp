// One plasma frame on the virtual clock (store times counted, never slept),
// beside the same 8,000 16-bit stores of a constant: the difference is what
// the effect itself costs on top of the emulated window.
#include "display/display.hpp"
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"
#include "plasma/plasma.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr uint16_t FrameBytes = plasma::RowBytes * plasma::Rows;

class PlasmaMachine
{
  public:
    PlasmaMachine()
    {
        InitUnchainedMode();
        plasma::InitPlasma();
    }

  private:
    emulator::Machine machine_;
    emulator::ScopedMachine installed_{machine_};
};

void SetFrameCounters(benchmark::State& state)
{
    state.counters["stores"] = FrameBytes / 2;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PlasmaFrame(benchmark::State& state)
{
    const PlasmaMachine machine;
    for (auto _ : state) {
        plasma::PlasmaFrame();
    }
    SetFrameCounters(state);
}
BENCHMARK(PlasmaFrame)->Unit(benchmark::kNanosecond);

void ConstantWordStores(benchmark::State& state)
{
    const PlasmaMachine machine;
    for (auto _ : state) {
        for (uint16_t offset = 0; offset < FrameBytes; offset = static_cast<uint16_t>(offset + 2)) {
            pc::StoreVideoWord(offset, 0x5A5A);
        }
    }
    SetFrameCounters(state);
}
BENCHMARK(ConstantWordStores)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
