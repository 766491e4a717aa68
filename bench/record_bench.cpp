// The recording itself, without encoding: a whole run on the virtual clock
// with every picture scanned out and handed to the capture, and the
// picture's scaling for video. `realtime` is how many times faster than the
// run's own emulated time.
#include "recorder/picture_scaler.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"

#include <benchmark/benchmark.h>

namespace {

class LastTime final : public runs::PictureSink
{
  public:
    void Take(const emulator::Frame& picture, bool) override
    {
        time = picture.time;
        ++pictures;
    }
    emulator::Picoseconds time = 0;
    int64_t pictures = 0;
};

void WholeRun(benchmark::State& state, runs::Program program, emulator::Screen::Scan scan)
{
    double emulated = 0;
    int64_t pictures = 0;
    for (auto _ : state) {
        LastTime sink;
        runs::Capture capture(sink, scan);
        runs::RunOnVirtualClock(program, capture, {12, 0, 0, 0});
        emulated += static_cast<double>(sink.time) / 1e12;
        pictures += sink.pictures;
    }
    state.counters["realtime"] = benchmark::Counter(emulated, benchmark::Counter::kIsRate);
    state.counters["pictures"] =
        benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}

void CapturePlasma(benchmark::State& state)
{
    WholeRun(state, runs::Program::Plasma, emulator::Screen::Scan::AsTheBeamShows);
}
BENCHMARK(CapturePlasma)->Unit(benchmark::kMillisecond);

void CaptureStarfield(benchmark::State& state)
{
    WholeRun(state, runs::Program::Starfield, emulator::Screen::Scan::AsTheBeamShows);
}
BENCHMARK(CaptureStarfield)->Unit(benchmark::kMillisecond);

void CaptureStarfieldSettled(benchmark::State& state)
{
    WholeRun(state, runs::Program::Starfield, emulator::Screen::Scan::Settled);
}
BENCHMARK(CaptureStarfieldSettled)->Unit(benchmark::kMillisecond);

// One 320 x 200 picture to 1280 x 960, as video takes it.
void ScaleForVideo(benchmark::State& state)
{
    emulator::Frame frame;
    frame.kind = emulator::Frame::Kind::Graphics;
    frame.width = 320;
    frame.height = 200;
    frame.pixels.resize(320 * 200);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        frame.pixels[i] = static_cast<uint8_t>(i * 7 / 3);
        frame.colours[i % 256] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), 9};
    }
    recorder::PictureScaler scaler({320, 200}, {1280, 960});
    std::vector<recorder::Xrgb> out;
    for (auto _ : state) {
        scaler.ScaleColours(frame, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ScaleForVideo)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
