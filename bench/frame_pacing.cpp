// Frame pacing of a whole starfield run on the real clock: how far the
// intervals between the pictures handed to the screen stray from one frame
// of the beam (14.268 ms at 70.086 Hz), and what the run cost in time and CPU.
//
// Usage: frame_pacing [--late]
// Prints one line of figures (and with --late every interval more than
// 0.5 ms off); exits 1 when the 99th percentile is past 0.5 ms.
#include "bench/cpu_time.hpp"
#include "emulator/current_machine.hpp"
#include "host/clock_pacer.hpp"
#include "host/prompt_wakes.hpp"
#include "runs/program_run.hpp"
#include "runs/programs.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class IntervalScreen : public emulator::Screen
{
  public:
    IntervalScreen() { stamps_.reserve(1024); }
    void Present(const emulator::Frame&) override { stamps_.push_back(Clock::now()); }
    const std::vector<Clock::time_point>& Stamps() const { return stamps_; }

  private:
    std::vector<Clock::time_point> stamps_;
};

using bench::CpuSeconds;

} // namespace

int main(int argc, char** argv)
{
    const bool list_late = argc > 1 && std::string_view(argv[1]) == "--late";
    IntervalScreen intervals;
    host::ClockPacer real_time;
    emulator::Pacer virtual_clock;
    const bool paced = std::getenv("VIRTUAL") == nullptr;
    if (paced) {
        host::RequestPromptWakes();
    }

    // The starfield's mode: its pictures come one frame of the beam apart there.
    const double frame_ms =
        static_cast<double>(runs::PicturePeriodOf(runs::Program::Starfield)) / 1e9;
    const auto start = Clock::now();
    const double cpu_start = CpuSeconds();
    int status = 0;
    std::vector<Clock::time_point> stamps;
    {
        emulator::Machine machine({paced ? &real_time : &virtual_clock, &intervals});
        emulator::ScopedMachine installed(machine);
        status = runs::EntryOf(runs::Program::Starfield)();
        stamps = intervals.Stamps();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpu_start;

    std::vector<double> deviations;
    for (size_t i = 1; i < stamps.size(); ++i) {
        const double ms =
            std::chrono::duration<double, std::milli>(stamps[i] - stamps[i - 1]).count();
        deviations.push_back(std::fabs(ms - frame_ms));
        if (list_late && std::fabs(ms - frame_ms) > 0.5) {
            std::printf("interval %zu: %.3f ms\n", i, ms);
        }
    }
    std::sort(deviations.begin(), deviations.end());
    const double p99 = deviations.empty() ? 0 : deviations[deviations.size() * 99 / 100];
    const double worst = deviations.empty() ? 0 : deviations.back();
    std::printf("frames %zu  frame %.3f ms  p99 |interval - frame| %.3f ms  worst %.3f ms  "
                "wall %.3f s  cpu %.3f s (%.2f %%)  status %d\n",
                stamps.size(), frame_ms, p99, worst, wall, cpu, 100.0 * cpu / wall, status);
    return p99 <= 0.5 ? 0 : 1;
}
