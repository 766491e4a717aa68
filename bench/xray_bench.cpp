// The X-ray's cost a picture, for a starfield and a plasma picture of a
// whole run's middle.
#include "console/xray/xray_composer.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/current_machine.hpp"
#include "runs/program_run.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Runs the program to picture `number` and measures `work` on its view there.
class XrayAt final : public emulator::Screen
{
  public:
    XrayAt(uint64_t number, std::function<void(const emulator::AdapterView&)> work,
           emulator::StopRequest& stop)
        : number_(number), work_(std::move(work)), stop_(stop)
    {
    }
    emulator::AdapterWatch& Watch() { return watch_; }
    void Present(const emulator::Frame& frame) override
    {
        if (frame.number == number_ && !stop_.Requested()) {
            work_(watch_.View(frame));
            stop_.Request(0);
        }
    }

  private:
    uint64_t number_;
    std::function<void(const emulator::AdapterView&)> work_;
    emulator::StopRequest& stop_;
    emulator::AdapterWatch watch_;
};

void RunTo(runs::Program program, std::function<void(const emulator::AdapterView&)> work)
{
    emulator::StopRequest stop;
    XrayAt screen(200, std::move(work), stop);
    emulator::Machine machine({nullptr, &screen, nullptr, &stop});
    screen.Watch().Connect(machine.Adapter(), machine.VideoBeam().Timing());
    machine.SystemBus().Attach(screen.Watch());
    emulator::ScopedMachine installed(machine);
    try {
        runs::EntryOf(program)();
    } catch (const emulator::RunStopped&) {
    }
}

void BM_Compose(benchmark::State& state)
{
    RunTo(runs::Programs[static_cast<size_t>(state.range(0))],
          [&](const emulator::AdapterView& view) {
              emulator::Frame image;
              for (auto _ : state) {
                  console::xray::Compose(view, image);
                  benchmark::DoNotOptimize(image.pixels.data());
              }
          });
}
BENCHMARK(BM_Compose)->Arg(0)->Arg(1)->ArgName("starfield0_plasma1")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
