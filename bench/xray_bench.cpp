// The X-ray's cost a picture, for a starfield and a plasma picture of a
// whole run's middle; and what keeping such a picture to go back to costs,
// a picture and for the whole ring of pictures kept (`kept_mb`).
#include "console/picture_history.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/current_machine.hpp"
#include "runs/program_run.hpp"
#include "xray/xray_composer.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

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
    runs::RunOnVirtualClock(program, screen, {}, {.stop = &stop, .watch = &screen.Watch()});
}

void Compose(benchmark::State& state, runs::Program program)
{
    RunTo(program, [&](const emulator::AdapterView& view) {
        emulator::Frame image;
        for (auto _ : state) {
            xray::Compose(view, image);
            benchmark::DoNotOptimize(image.pixels.data());
        }
    });
}

void Keep(benchmark::State& state, runs::Program program)
{
    RunTo(program, [&](const emulator::AdapterView& view) {
        console::PictureHistory history;
        for (auto _ : state) {
            history.Keep(view);
        }
        state.counters["stores"] = static_cast<double>(view.stores.size());
        state.counters["kept_mb"] = static_cast<double>(history.MemoryBytes()) / 1e6;
    });
}

} // namespace

// Benchmarks a program, named after it: BM_Compose/starfield, ...
int main(int argc, char** argv)
{
    for (const runs::Program program : runs::Programs) {
        const std::string name = "BM_Compose/" + std::string(runs::NameOf(program));
        benchmark::RegisterBenchmark(name.c_str(), Compose, program)->Unit(benchmark::kMicrosecond);
        const std::string keep = "BM_Keep/" + std::string(runs::NameOf(program));
        benchmark::RegisterBenchmark(keep.c_str(), Keep, program)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
