// What a session costs: the program on a stack of its own, resumed by the
// face to each event.
//   FiberRoundTrip           one Resume and the Yield that hands control
//                            back: two stack switches
//   FiberStartAndLetGo       a stack made, the body started, and let go
//                            unfinished (its stack unwound): a stopped run
//   Session<program>/<scan>  a whole run on the virtual clock through the
//                            session (runs::RunOnVirtualClock), as every
//                            face runs it
//   Bare<program>/<scan>     the same run on a bare machine, the program's
//                            entry called directly on this stack: no session
// <scan> 0: no scan-out, the machine hands nothing on but mode sets; 1: every
// picture fetched as the beam shows it and handed on (a switch each way).
// The session's cost is the difference between the two; `events` counts the
// pictures and mode sets handed to the screen in one run. On a busy machine,
// `--benchmark_repetitions=3 --benchmark_enable_random_interleaving=true`
// lets the load weigh on both alike.
#include "console/program_fiber.hpp"
#include "emulator/current_machine.hpp"
#include "emulator/host.hpp"
#include "emulator/machine.hpp"
#include "emulator/screen.hpp"
#include "runs/program_run.hpp"
#include "runs/programs.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void FiberRoundTrip(benchmark::State& state)
{
    console::ProgramFiber* self = nullptr;
    int64_t yields = 0;
    console::ProgramFiber fiber([&] {
        for (;;) {
            ++yields;
            self->Yield();
        }
    });
    self = &fiber;
    for (auto _ : state) {
        fiber.Resume();
    }
    benchmark::DoNotOptimize(yields);
    state.counters["ns_per_switch"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FiberRoundTrip);

void FiberStartAndLetGo(benchmark::State& state)
{
    for (auto _ : state) {
        console::ProgramFiber* self = nullptr;
        console::ProgramFiber fiber([&] {
            for (;;) {
                self->Yield();
            }
        });
        self = &fiber;
        fiber.Resume();
    }
}
BENCHMARK(FiberStartAndLetGo);

// Takes what the machine hands it and keeps nothing: counts the events.
class CountingScreen final : public emulator::Screen
{
  public:
    explicit CountingScreen(Scan scan) : scan_(scan) {}
    void Present(const emulator::Frame& frame) override
    {
        (void)frame;
        ++events_;
    }
    void ModeSet(uint8_t mode, bool text) override
    {
        (void)mode;
        (void)text;
        ++events_;
    }
    void BeforeModeSet(const emulator::Frame& settled) override
    {
        (void)settled;
        ++events_;
    }
    Scan Pictures() const override { return scan_; }
    int64_t Events() const { return events_; }

  private:
    Scan scan_;
    int64_t events_ = 0;
};

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};

emulator::Screen::Scan ScanOf(const benchmark::State& state)
{
    return state.range(0) != 0 ? emulator::Screen::Scan::AsTheBeamShows
                               : emulator::Screen::Scan::None;
}

void SessionRun(benchmark::State& state, runs::Program program)
{
    int64_t events = 0;
    for (auto _ : state) {
        CountingScreen screen(ScanOf(state));
        runs::RunOnVirtualClock(program, screen, Noon);
        events = screen.Events();
    }
    state.counters["events"] = static_cast<double>(events);
}

// What runs::RunOnVirtualClock does, less the session: the same machine,
// host and screen, the entry called here, the two frames after its return.
void BareRun(benchmark::State& state, runs::Program program)
{
    int64_t events = 0;
    for (auto _ : state) {
        CountingScreen screen(ScanOf(state));
        emulator::FixedHost host(Noon);
        emulator::Machine machine({.screen = &screen, .host = &host});
        const emulator::ScopedMachine installed(machine);
        benchmark::DoNotOptimize(runs::EntryOf(program)());
        machine.ShowWhatIsLeft();
        events = screen.Events();
    }
    state.counters["events"] = static_cast<double>(events);
}

void SessionStarfield(benchmark::State& state)
{
    SessionRun(state, runs::Program::Starfield);
}
void BareStarfield(benchmark::State& state)
{
    BareRun(state, runs::Program::Starfield);
}
void SessionPlasma(benchmark::State& state)
{
    SessionRun(state, runs::Program::Plasma);
}
void BarePlasma(benchmark::State& state)
{
    BareRun(state, runs::Program::Plasma);
}
BENCHMARK(SessionStarfield)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BareStarfield)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SessionPlasma)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BarePlasma)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
