// The front panel in the window, pressed as a user presses it: Tab shows the
// X-ray, Space pauses (the run stops using the processor) and resumes, the
// right arrow while paused goes on by one picture and the left arrow back,
// S saves the adapter's state, and each picture paused at or stepped to is
// the one record's X-ray shows at that number.
#include "emulator/adapter_watch.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"
#include "tests/host/screens/xvfb/panel_presses.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/x_server.hpp"
#include "xray/run_xray.hpp"
#include "xray/xray_composer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace window_test {
namespace {

using namespace std::chrono_literals;

const std::string Starfield = std::string(PROGRAM_DIR) + "/starfield";

// Pixels of the X-ray's background colour: none in the bare picture.
size_t BackgroundPixels(const Image& image)
{
    size_t count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = image.At(x, y);
            count += pixel[0] == xray::Background.red && pixel[1] == xray::Background.green &&
                     pixel[2] == xray::Background.blue;
        }
    }
    return count;
}

// Processor time the process has used, in clock ticks.
long ProcessorTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stol(field);
        }
    }
    return ticks;
}

using WindowPanel = NeedsPanelKeys;

TEST_F(WindowPanel, TabShowsTheXraySpacePausesArrowStepsSpaceResumes)
{
    XServer server(1280, 1024);
    ASSERT_TRUE(server.Running());
    // Run in a folder of its own, where S saves.
    const std::filesystem::path folder = std::filesystem::path(OUTPUT_DIR) / "window_panel";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ChildProcess program({"env", "-C", folder.string(), Starfield}, server.Environment(),
                         (folder / "stderr.txt").string());
    const auto bare = WaitFor(server, Lit);
    ASSERT_TRUE(bare) << "starfield showed no window";
    EXPECT_EQ(BackgroundPixels(*bare), 0u);

    Press(server, "Tab");
    const auto xray = WaitFor(server, [](const Image& shot) {
        return BackgroundPixels(shot) > shot.rgb.size() / 3 / 10;
    });
    ASSERT_TRUE(xray) << "Tab showed no X-ray";

    Press(server, "space");
    const auto paused = WaitForStill(server);
    ASSERT_TRUE(paused) << "Space did not pause";
    const long ticks_before = ProcessorTicks(program.Pid());
    const auto measured_from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(8s); // the span measured, not a wait for an event
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - measured_from).count();
    const double share = static_cast<double>(ProcessorTicks(program.Pid()) - ticks_before) /
                         static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    EXPECT_LT(share, 0.005) << "paused, the run used " << share * 100 << " % of a core";
    const auto still = server.Screenshot("starfield");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->rgb, paused->rgb) << "the picture changed while paused";

    std::vector<Image> held{*paused};
    for (const std::string key : {"Right", "period"}) {
        Press(server, key);
        ASSERT_TRUE(WaitFor(server, [&](const Image& shot) { return shot.rgb != held.back().rgb; }))
            << key << " did not go on to the next picture";
        const auto stepped = WaitForStill(server);
        ASSERT_TRUE(stepped) << key << " did not stay paused";
        held.push_back(*stepped);
    }

    // Back through the pictures held, and on through them again: the same
    // pictures, pixel for pixel.
    for (const auto& [key, index] :
         {std::pair{"Left", 1}, std::pair{"comma", 0}, std::pair{"Right", 1}}) {
        Press(server, key);
        EXPECT_TRUE(WaitFor(server, [&](const Image& shot) { return shot.rgb == held[index].rgb; }))
            << key << " did not show the picture held " << index << " presses in";
    }

    // S saves the state at the picture shown, named after its number.
    Press(server, "s");
    std::optional<std::filesystem::path> saved;
    ASSERT_TRUE(WaitFor(server, [&](const Image&) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".adapter") {
                saved = entry.path();
            }
        }
        return saved.has_value();
    })) << "S saved nothing";
    EXPECT_EQ(saved->stem().string().rfind("starfield-", 0), 0u) << *saved;
    EXPECT_EQ(std::filesystem::file_size(*saved / "planes.bin"), 4u * 65536u);
    EXPECT_EQ(std::filesystem::file_size(*saved / "dac.bin"), 768u);
    for (const char* name : {"registers.txt", "stores.csv", "ports.csv", "picture.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(*saved / name)) << name;
    }

    Press(server, "Tab"); // the rest of the run bare, as it is cheaper
    Press(server, "space");
    const auto last = server.Screenshot("starfield");
    ASSERT_TRUE(last);
    EXPECT_TRUE(WaitFor(server, [&](const Image& shot) { return shot.rgb != last->rgb; }))
        << "Space did not resume";
    const auto outcome = program.WaitExit(120s);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->exited);
    EXPECT_EQ(outcome->status, 0);
}

// Every sixteenth row first: most pictures differ there already.
size_t QuickMismatches(const Image& window, const Image& xray)
{
    const size_t sampled = CentredMismatches(window, xray, 16);
    return sampled > 0 ? sampled * 16 : CentredMismatches(window, xray);
}

// The program is paused as soon as its window shows: later than this
// picture (8.5 s), a try is lost to a stalled host anyway.
constexpr uint64_t LatestPausedPicture = 600;

// Which picture of a run on the virtual clock, X-rayed as record --xray
// does, each screenshot shows: the first shows some picture N, each one
// after it must show the picture after.
class FindsShots final : public runs::PictureSink
{
  public:
    FindsShots(emulator::AdapterWatch& watch, const std::vector<Image>& shots,
               emulator::StopRequest& stop)
        : watch_(watch), shots_(shots), stop_(stop)
    {
    }
    void Take(const emulator::Frame& picture, bool last_of_mode) override
    {
        if (last_of_mode || stop_.Requested()) {
            return;
        }
        run_xray_.Compose(watch_.View(picture), {}, xray_);
        const size_t wrong = QuickMismatches(shots_[numbers.size()], ImageOf(xray_));
        if (numbers.empty() && wrong < nearest) {
            nearest = wrong;
            nearest_number = picture.number;
            WritePpm(shots_[0], std::string(OUTPUT_DIR) + "/paused_window.ppm");
            WritePpm(ImageOf(xray_), std::string(OUTPUT_DIR) + "/paused_nearest.ppm");
        }
        if (wrong == 0) {
            numbers.push_back(picture.number);
        } else if (!numbers.empty()) {
            stop_.Request(0); // the next picture is not the next screenshot
        }
        if (numbers.size() == shots_.size() ||
            (numbers.empty() && picture.number > LatestPausedPicture)) {
            stop_.Request(0);
        }
    }
    std::vector<uint64_t> numbers;
    // The picture nearest the first screenshot while none is found.
    size_t nearest = SIZE_MAX;
    uint64_t nearest_number = 0;

  private:
    emulator::AdapterWatch& watch_;
    const std::vector<Image>& shots_;
    emulator::StopRequest& stop_;
    xray::RunXray run_xray_;
    emulator::Frame xray_;
};

// A real plasma in the window: Tab and Space at once, then three steps; a
// screenshot of each picture held.
std::vector<Image> PausedAndSteppedShots(XServer& server)
{
    const std::string plasma = std::string(PROGRAM_DIR) + "/plasma";
    ChildProcess program({plasma}, server.Environment());
    std::vector<Image> shots;
    const bool shown = WaitFor(server, Lit, "plasma").has_value();
    EXPECT_TRUE(shown) << "plasma showed no window";
    // The pointer off the X-ray, where it probes nothing: the X-ray shows
    // its legend, as record's does.
    ChildProcess pointer({"xdotool", "mousemove", "0", "0"}, server.Environment());
    pointer.WaitExit(10s);
    // Paused at once: the sooner, the less a busy host may have made the
    // run skip time before it.
    Press(server, "Tab", "plasma");
    Press(server, "space", "plasma");
    for (int step = 0; shown && step <= 3; ++step) {
        if (step > 0) {
            const Image before = shots.back();
            Press(server, "Right", "plasma");
            if (!WaitFor(
                    server, [&](const Image& shot) { return shot.rgb != before.rgb; }, "plasma")) {
                ADD_FAILURE() << "step " << step << " showed no new picture";
                break;
            }
        }
        const auto still = WaitForStill(server, "plasma");
        if (!still || BackgroundPixels(*still) <= still->rgb.size() / 30) {
            ADD_FAILURE() << "no X-ray held still at step " << step;
            break;
        }
        shots.push_back(*still);
    }
    kill(program.Pid(), SIGTERM);
    EXPECT_TRUE(program.WaitExit(30s));
    return shots;
}

TEST_F(WindowPanel, PausedAndSteppedPicturesAreRecordsPicturesOfThoseNumbers)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer the program cannot keep the adapter's pace, and a "
                    "run that falls behind skips time";
#endif
    XServer server(1280, 1024);
    ASSERT_TRUE(server.Running());
    // A host that stalls the run before the pause makes it skip time, as it
    // should, and then no picture is record's: such a try is made again.
    std::string tries;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::vector<Image> shots = PausedAndSteppedShots(server);
        ASSERT_EQ(shots.size(), 4u);
        emulator::StopRequest stop;
        emulator::AdapterWatch watch;
        FindsShots finds(watch, shots, stop);
        runs::Capture capture(finds, emulator::Screen::Scan::AsTheBeamShows);
        runs::RunOnVirtualClock(runs::Program::Plasma, capture, {},
                                {.stop = &stop, .watch = &watch});
        if (finds.numbers.empty()) {
            tries += " try " + std::to_string(attempt) + ": the nearest, " +
                     std::to_string(finds.nearest_number) + ", differs in " +
                     std::to_string(finds.nearest) + " pixels;";
            continue;
        }
        const uint64_t n = finds.numbers[0];
        EXPECT_EQ(finds.numbers, (std::vector<uint64_t>{n, n + 1, n + 2, n + 3}))
            << "the steps from picture " << n << " are not record's next pictures";
        return;
    }
    FAIL() << "the paused picture is no picture of record's:" << tries;
}

} // namespace
} // namespace window_test
