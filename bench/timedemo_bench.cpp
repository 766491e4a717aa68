// The timedemo timed: whole runs of each program on the virtual clock.
//   Starfield, Plasma            scan-out and the digest of every picture,
//                                checked against the pinned pictures
//   StarfieldScanout, Plasma...  emulation and scan-out alone: every row
//                                fetched as the beam reaches it, shown nowhere
//   StarfieldHeadless, Plasma... no scan-out: the programs' own work and the bus
//   PacedStarfield, PacedPlasma  a whole run on the real clock with no screen,
//                                as VGA_SCREEN=none runs it (13 s and 23 s)
// `real_time` is emulated seconds run per CPU second (CPU time, so that a
// busy machine changes it little); `cpu_percent_of_wall` the share of one
// core a paced run took.
#include "bench/cpu_time.hpp"
#include "emulator/current_machine.hpp"
#include "host/clock_pacer.hpp"
#include "host/prompt_wakes.hpp"
#include "runs/program_run.hpp"
#include "timedemo/timedemo.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>

namespace {

// Takes every picture the beam shows and does nothing with it; remembers
// when the last one came, which is how long the run took in emulated time.
class ScanOnlyScreen final : public emulator::Screen
{
  public:
    explicit ScanOnlyScreen(Scan scan) : scan_(scan) {}
    void Present(const emulator::Frame& picture) override { last_ = picture.time; }
    Scan Pictures() const override { return scan_; }
    emulator::Picoseconds Last() const { return last_; }

  private:
    Scan scan_;
    emulator::Picoseconds last_ = 0;
};

void ReportRealTime(benchmark::State& state, emulator::Picoseconds emulated)
{
    const double seconds = static_cast<double>(emulated) / 1e12;
    state.counters["real_time"] = benchmark::Counter(
        seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void WholeRun(benchmark::State& state, runs::Program program, const timedemo::Expected& expected)
{
    for (auto _ : state) {
        const timedemo::Run run = timedemo::RunProgram(program);
        const auto last = run.digests.find(expected.last_number);
        if (last == run.digests.end() || last->second != expected.last_digest) {
            state.SkipWithError("the run did not show its pinned pictures");
            return;
        }
        state.counters["pictures"] = static_cast<double>(run.pictures);
    }
}

void BareRun(benchmark::State& state, runs::Program program, emulator::Screen::Scan scan)
{
    emulator::Picoseconds emulated = 0;
    for (auto _ : state) {
        ScanOnlyScreen screen(scan);
        runs::RunOnVirtualClock(
            program, screen,
            {timedemo::Hour, timedemo::Minute, timedemo::Second, timedemo::Hundredths});
        emulated = screen.Last();
    }
    if (scan != emulator::Screen::Scan::None) {
        ReportRealTime(state, emulated);
    }
}

using bench::CpuSeconds;

void PacedRun(benchmark::State& state, runs::Program program)
{
    host::RequestPromptWakes();
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        host::ClockPacer pacer;
        emulator::HeadlessScreen screen;
        emulator::FixedHost fixed_host(pc::TimeOfDay{timedemo::Hour, timedemo::Minute,
                                                     timedemo::Second, timedemo::Hundredths});
        emulator::Machine machine({&pacer, &screen, &fixed_host});
        emulator::ScopedMachine installed(machine);
        const double cpu_start = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        runs::EntryOf(program)();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += CpuSeconds() - cpu_start;
    }
    state.counters["cpu_percent_of_wall"] = 100 * cpu / wall;
}

void Starfield(benchmark::State& state)
{
    WholeRun(state, runs::Program::Starfield, timedemo::StarfieldExpected);
}
BENCHMARK(Starfield)->Unit(benchmark::kMillisecond);

void Plasma(benchmark::State& state)
{
    WholeRun(state, runs::Program::Plasma, timedemo::PlasmaExpected);
}
BENCHMARK(Plasma)->Unit(benchmark::kMillisecond);

void StarfieldScanout(benchmark::State& state)
{
    BareRun(state, runs::Program::Starfield, emulator::Screen::Scan::AsTheBeamShows);
}
BENCHMARK(StarfieldScanout)->Unit(benchmark::kMillisecond);

void PlasmaScanout(benchmark::State& state)
{
    BareRun(state, runs::Program::Plasma, emulator::Screen::Scan::AsTheBeamShows);
}
BENCHMARK(PlasmaScanout)->Unit(benchmark::kMillisecond);

void StarfieldHeadless(benchmark::State& state)
{
    BareRun(state, runs::Program::Starfield, emulator::Screen::Scan::None);
}
BENCHMARK(StarfieldHeadless)->Unit(benchmark::kMillisecond);

void PlasmaHeadless(benchmark::State& state)
{
    BareRun(state, runs::Program::Plasma, emulator::Screen::Scan::None);
}
BENCHMARK(PlasmaHeadless)->Unit(benchmark::kMillisecond);

void PacedStarfield(benchmark::State& state)
{
    PacedRun(state, runs::Program::Starfield);
}
BENCHMARK(PacedStarfield)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void PacedPlasma(benchmark::State& state)
{
    PacedRun(state, runs::Program::Plasma);
}
BENCHMARK(PacedPlasma)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
