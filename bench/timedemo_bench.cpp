// The timedemo timed: a whole run of each program on the virtual clock,
// scan-out included, checked against its pinned pictures.
#include "timedemo/timedemo.hpp"

#include <benchmark/benchmark.h>

namespace {

void WholeRun(benchmark::State& state, timedemo::Program program,
              const timedemo::Expected& expected)
{
    for (auto _ : state) {
        const timedemo::Run run = timedemo::RunProgram(program);
        const auto last = run.digests.find(expected.last_number);
        if (last == run.digests.end() || last->second != expected.last_digest) {
            state.SkipWithError("the run did not show its pinned pictures");
            break;
        }
        state.counters["pictures"] = static_cast<double>(run.pictures);
    }
}

void Starfield(benchmark::State& state)
{
    WholeRun(state, timedemo::Program::Starfield, timedemo::StarfieldExpected);
}
BENCHMARK(Starfield)->Unit(benchmark::kMillisecond);

void Plasma(benchmark::State& state)
{
    WholeRun(state, timedemo::Program::Plasma, timedemo::PlasmaExpected);
}
BENCHMARK(Plasma)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
