// The real-time pacer's rules against a real clock the test drives: a host
// that is infinitely fast except where it stalls, stops or runs slow. A
// small program paces itself by the retrace as the starfield does (wait for
// the end of a retrace, then a thousand stores) on mode 13h's beam, whose
// frame lasts 449 lines of 800 dots at 25.175 MHz: 14.268123 ms, the last
// retrace two lines of it. Each row gives the moment the host
// falters, for how long, and what follows, worked out by hand below.
#include "console/real_time_pacer.hpp"
#include "display/display.hpp"
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace console {
namespace {

using emulator::Microseconds;
using emulator::Milliseconds;

constexpr Picoseconds Second = Milliseconds(1000);
constexpr unsigned Frames = 70;
constexpr unsigned StoresPerFrame = 1000; // 0.96 ms of stores

// Real time as the test has it: it moves only when the machine waits, when
// a stall is due, and, for a busy host, at every retrace edge.
class FakeClockPacer final : public RealTimePacer
{
  public:
    struct Falter
    {
        Picoseconds at = 0;     // the first pacer call at or past this emulated time
        Picoseconds length = 0; // real time that passes at once
        bool in_wait = false;   // a stop while asleep: the first wait from `at` ends late
    };

    // `picture_cost`: real time the host spends at every retrace start (a
    // screen slower than the adapter), 0 for none.
    FakeClockPacer(Falter falter, Picoseconds picture_cost)
        : falter_(falter), picture_cost_(picture_cost)
    {
    }

    Picoseconds CatchUp(Picoseconds now, Picoseconds limit) override
    {
        Observe(now);
        return RealTimePacer::CatchUp(now, limit);
    }
    void Hold(Picoseconds now, emulator::Pacing pacing) override
    {
        Observe(now);
        if (pacing == emulator::Pacing::ToTheMoment && now > last_picture_ && picture_cost_ > 0) {
            // Retrace edges: the host sleeps to them, or, busy, draws.
            last_picture_ = now;
            real_ += picture_cost_;
        }
        RealTimePacer::Hold(now, pacing);
    }

    Picoseconds Real() const { return real_; }
    unsigned Waits() const { return waits_; }
    // The furthest emulated time fell behind real time at a pacer call.
    Picoseconds WorstLag() const { return worst_lag_; }

  protected:
    Picoseconds RealNow() const override { return real_; }
    void WaitForRealTime(Picoseconds moment) override
    {
        ++waits_;
        real_ = std::max(real_, moment);
        if (falter_.in_wait && !faltered_ && moment >= falter_.at) {
            faltered_ = true;
            real_ += falter_.length;
        }
    }

  private:
    void Observe(Picoseconds now)
    {
        if (!falter_.in_wait && !faltered_ && falter_.length > 0 && now >= falter_.at) {
            faltered_ = true;
            real_ += falter_.length;
        }
        worst_lag_ = std::max(worst_lag_, real_ - now);
    }

    Falter falter_;
    Picoseconds picture_cost_;
    Picoseconds last_picture_ = 0;
    Picoseconds real_ = 0;
    Picoseconds worst_lag_ = 0;
    unsigned waits_ = 0;
    bool faltered_ = false;
};

struct PacedRun
{
    Picoseconds frame = 0;
    Picoseconds retrace_end_0 = 0; // e_0: the end of the retrace the run starts from
    Picoseconds emulated_end = 0;
    Picoseconds real_end = 0;
    Picoseconds worst_lag = 0;
    unsigned waits = 0;
    unsigned retrace_lines = 0;
};

// The falter's moment, from e_0: `frames` retrace ends on, plus `offset`.
struct Moment
{
    unsigned frames;
    Picoseconds offset;
};

PacedRun RunPaced(Moment moment, Picoseconds length, bool in_wait, Picoseconds picture_cost)
{
    // Where e_0 falls and how long a frame is, from a first run on the
    // same machine: the falter is placed from them.
    FakeClockPacer probe_pacer(FakeClockPacer::Falter{}, 0);
    emulator::HeadlessScreen headless;
    emulator::Machine probe({&probe_pacer, &headless, nullptr, 0x13});
    PacedRun run;
    {
        const emulator::ScopedMachine installed(probe);
        WaitVerticalRetrace();
        run.retrace_end_0 = probe.Now();
        run.frame = probe.VideoBeam().Timing().Frame();
        run.retrace_lines = probe.VideoBeam().Timing().retrace_lines;
    }
    const Picoseconds at = run.retrace_end_0 + moment.frames * run.frame + moment.offset;

    FakeClockPacer pacer(FakeClockPacer::Falter{at, length, in_wait}, picture_cost);
    emulator::Machine machine({&pacer, &headless, nullptr, 0x13});
    const emulator::ScopedMachine installed(machine);
    WaitVerticalRetrace();
    EXPECT_EQ(machine.Now(), run.retrace_end_0);
    for (unsigned frame = 1; frame <= Frames; ++frame) {
        for (unsigned store = 0; store < StoresPerFrame; ++store) {
            pc::StoreVideoByte(static_cast<uint16_t>(store), static_cast<uint8_t>(frame));
        }
        WaitVerticalRetrace();
    }
    run.emulated_end = machine.Now();
    run.real_end = pacer.Real();
    run.worst_lag = pacer.WorstLag();
    run.waits = pacer.Waits();
    return run;
}

struct PacingCase
{
    const char* name;
    Moment moment;
    Picoseconds length;
    bool in_wait;
    // Retrace ends the program never saw: the run is this many frames
    // longer than Frames.
    unsigned frames_missed;
    // How far emulated time may be behind real time at any pacer call.
    Picoseconds worst_lag;
};

// A host that stalls (or is stopped) once; everywhere else it is
// infinitely fast. At e_10 the machine waits for the retrace end, so real
// time is e_10 there. The host stalls half a millisecond into the stores
// after it; the pacer, asked at beam events and status reads only, learns
// of it at the first status read after the stores, at e_10 + 0.961 ms
// (1000 stores of 0.96 us, a read of 1 us):
// - 1 ms, 19 ms: behind by 0.039 and 18.039 ms, within the lag: the machine
//   runs without sleeping until it has caught up; no frame is lost.
// - 25 ms: behind by 24.039 ms; emulated time jumps to 20 ms behind real
//   time, e_10 + 5 ms, short of e_11: no frame lost, the 20 ms made up.
//   (Jumping all the way, to e_10 + 25 ms, would pass e_11: a frame lost.)
// - 2 s: the jump goes to e_10 + 1.98 s; 1.98 s / 14.268123 ms = 138.8, so
//   e_11 to e_148 are passed over: 138 frames.
// - stopped 5 s in the wait for the retrace end e_11 (Ctrl-Z, then fg): the
//   retrace end is seen, then the first store jumps to e_11 + 4.98 s;
//   4.98 s / 14.268123 ms = 349.03, so e_12 to e_360 are passed over: 349
//   frames.
TEST(RealTimePacing, MakesUpWhatTheLagAllowsAndJumpsOnlyPastIt)
{
    const PacingCase cases[] = {
        {"steady", {0, 0}, 0, false, 0, 0},
        {"stall 1 ms", {10, Microseconds(500)}, Milliseconds(1), false, 0, Microseconds(39)},
        {"stall 19 ms", {10, Microseconds(500)}, Milliseconds(19), false, 0, Microseconds(18039)},
        {"stall 25 ms", {10, Microseconds(500)}, Milliseconds(25), false, 0, Microseconds(24039)},
        {"stall 2 s",
         {10, Microseconds(500)},
         2 * Second,
         false,
         138,
         2 * Second - Microseconds(961)},
        {"stopped 5 s", {11, 0}, 5 * Second, true, 349, 5 * Second},
    };
    for (const PacingCase& c : cases) {
        const PacedRun run = RunPaced(c.moment, c.length, c.in_wait, 0);
        ASSERT_EQ(run.retrace_lines, 2u);
        ASSERT_EQ(run.frame / 1000, 14'268'123) << "a frame in nanoseconds";
        EXPECT_EQ(run.emulated_end - run.retrace_end_0, (Frames + c.frames_missed) * run.frame)
            << c.name;
        // What was left behind is made up by the end: the run ends on time
        // (the last status read, 1 us, is not waited for).
        EXPECT_NEAR(static_cast<double>(run.real_end), static_cast<double>(run.emulated_end),
                    static_cast<double>(Microseconds(1)))
            << c.name;
        EXPECT_GT(run.waits, Frames) << c.name;
        // The lag at the falter, to within a store or a status read.
        EXPECT_NEAR(static_cast<double>(run.worst_lag), static_cast<double>(c.worst_lag),
                    static_cast<double>(Microseconds(100)))
            << c.name;
    }
}

// A busy host, slower than the adapter: 10 ms of its own at every retrace
// edge, 20 ms for a frame of 14.268 ms. Past the first edge it is never
// ahead, so the machine never sleeps again. Whenever emulated time is more
// than 20 ms behind it jumps to 20 ms behind, so it is never more than that
// and one edge's 10 ms behind, and no jump (10 ms at most) passes a whole
// frame: the program sees every retrace end, late, and the run ends 20 ms
// after its emulated end.
TEST(RealTimePacing, ABusyHostNeverSleepsAndLosesNoFrame)
{
    const PacedRun run = RunPaced({0, 0}, 0, false, Milliseconds(10));
    EXPECT_EQ(run.waits, 1u);
    EXPECT_LE(run.worst_lag, Milliseconds(30));
    EXPECT_GE(run.emulated_end - run.retrace_end_0, Frames * run.frame);
    EXPECT_LT(run.emulated_end - run.retrace_end_0, (Frames + 1) * run.frame);
    EXPECT_NEAR(static_cast<double>(run.real_end - run.emulated_end),
                static_cast<double>(Milliseconds(20)), static_cast<double>(Microseconds(1)));
}

} // namespace
} // namespace console
