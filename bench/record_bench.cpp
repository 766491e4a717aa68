// The recording: first without encoding, a whole run on the virtual clock
// with every picture scanned out and handed to the capture, and the
// picture's scaling; then whole recordings as `record` makes them, each
// format of a whole plasma run (the README's performance figures), in real
// time with the CPU time of both threads. `realtime` is how many times
// faster than the run's own emulated time; `peak_kb` the largest resident
// size so far of this process, and `encoder_peak_kb` of the encoder's.
#include "recorder/picture_scaler.hpp"
#include "recorder/record.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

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

// `record plasma OUTPUT` into a folder of its own, removed after each.
void WholeRecording(benchmark::State& state, const std::string& output)
{
    std::signal(SIGPIPE, SIG_IGN);
    const auto folder =
        std::filesystem::temp_directory_path() / ("record_bench." + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::create_directories(folder);
        const std::string target = (folder / output).string();
        // The registry's names are literals, each followed by a NUL.
        const std::array<const char*, 2> arguments{runs::NameOf(runs::Program::Plasma).data(),
                                                   target.c_str()};
        if (recorder::Record(arguments) != 0) {
            state.SkipWithError("record failed");
        }
        std::filesystem::remove_all(folder);
    }
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["peak_kb"] = static_cast<double>(self.ru_maxrss);
    state.counters["encoder_peak_kb"] = static_cast<double>(children.ru_maxrss);
}

void RecordPlasmaFolder(benchmark::State& state)
{
    WholeRecording(state, "frames/");
}
BENCHMARK(RecordPlasmaFolder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void RecordPlasmaGif(benchmark::State& state)
{
    WholeRecording(state, "plasma.gif");
}
BENCHMARK(RecordPlasmaGif)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void RecordPlasmaVideo(benchmark::State& state)
{
    WholeRecording(state, "plasma.mp4");
}
BENCHMARK(RecordPlasmaVideo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

} // namespace
BENCHMARK_MAIN();
