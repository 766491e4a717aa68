// A picture of the real thing: SHOW.COM draws a chosen frame of each effect
// through the display routines in the DOS emulator's window (on a private X
// server) and holds it; the window's pixels must be the emulated PC's
// picture of the same frame, scaled. This is the check that the unchained
// mode's register settings and the DAC are right on a VGA we did not write.
#include "dos/checks/check_sequences.hpp"
#include "dos_test_support.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/command_output.hpp"
#include "tests/support/wait.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>


namespace dos_test {

namespace {

using namespace std::chrono_literals;
using testing_support::CommandOutput;

bool WaitForFile(const std::filesystem::path& path, std::chrono::seconds limit)
{
    return testing_support::WaitUntil([&] { return std::filesystem::exists(path); }, limit);
}

// The emulator's window, found by its title.
std::string DosboxWindow(const std::string& display)
{
    const std::string id =
        CommandOutput("DISPLAY=" + display + " xdotool search --name '^DOSBox' 2>/dev/null");
    return id.substr(0, id.find('\n'));
}

std::optional<window_test::Image> Grab(const std::string& display, const std::string& window,
                                       const std::filesystem::path& file)
{
    CommandOutput("DISPLAY=" + display + " import -window " + window +
                  " -depth 8 ppm:" + file.string());
    return window_test::ReadPpm(file.string());
}

void PressKey(const std::string& display, const std::string& window)
{
    CommandOutput("DISPLAY=" + display + " xdotool windowfocus --sync " + window + " key space");
}

// The window may show 16-bit colour (five bits of red and blue, six of
// green): both sides are compared at that precision, which a finer window
// also meets. A DAC level L shows as at least the top bits of L * 255 / 63.
::testing::AssertionResult SamePicture(const window_test::Image& window, const Picture& expected)
{
    if (window.width <= 0 || window.width % static_cast<int>(expected.width) != 0 ||
        window.height % static_cast<int>(expected.height) != 0) {
        return ::testing::AssertionFailure()
               << "window of " << window.width << " x " << window.height
               << " is no whole multiple of " << expected.width << " x " << expected.height;
    }
    const int scale_x = window.width / static_cast<int>(expected.width);
    const int scale_y = window.height / static_cast<int>(expected.height);
    const int bits[3] = {5, 6, 5};
    long differing = 0;
    std::string first;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const uint8_t* shown = window.At(x, y);
            const size_t pixel = static_cast<size_t>(y / scale_y) * expected.width +
                                 static_cast<size_t>(x / scale_x);
            for (int channel = 0; channel < 3; ++channel) {
                const uint8_t level = expected.levels[pixel * 3 + static_cast<size_t>(channel)];
                const int shift = 8 - bits[channel];
                if ((shown[channel] >> shift) != (level >> (6 - bits[channel]))) {
                    if (differing++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                                std::to_string(channel) + ": window " +
                                std::to_string(shown[channel]) + ", DAC level " +
                                std::to_string(level);
                    }
                }
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << differing << " components differ, first at " << first;
}

class DosPictureTest : public DosEmulatorTest
{
  protected:
    void SetUp() override
    {
        DosEmulatorTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (!testing_support::OnPath(tool)) {
                GTEST_SKIP() << tool << " is not installed: the picture in the DOS emulator's "
                             << "window is not checked";
            }
        }
    }
};

TEST_F(DosPictureTest, WindowShowsTheEmulatedPcsPictureOfBothEffects)
{
    window_test::XServer x_server(1024, 768);
    ASSERT_TRUE(x_server.Running()) << "Xvfb did not start";
    Dosbox dosbox(Scratch(), {{"SHOW.COM"}, RecordingExitCode("SHOW.COM", "SHOWRC.TXT")});
    const auto running = dosbox.StartWindowed(x_server.Name());
    ASSERT_TRUE(running->Started());
    const ShownPictures expected = EmulatedShow();

    const std::pair<const char*, const Picture*> held[] = {
        {checks::PlasmaShownFile, &expected.plasma},
        {checks::StarfieldShownFile, &expected.starfield}};
    for (const auto& [announcement, picture] : held) {
        SCOPED_TRACE(announcement);
        ASSERT_TRUE(WaitForFile(dosbox.Drive() / announcement, 60s)) << "no picture held";
        const std::string window = DosboxWindow(x_server.Name());
        ASSERT_FALSE(window.empty()) << "no DOSBox window";
        // Grabbed until the window has refreshed to the held picture.
        const std::filesystem::path file = Scratch() / (std::string(announcement) + ".ppm");
        std::optional<window_test::Image> grabbed;
        testing_support::WaitUntil(
            [&] {
                grabbed = Grab(x_server.Name(), window, file);
                return grabbed && SamePicture(*grabbed, *picture);
            },
            30s);
        ASSERT_TRUE(grabbed) << "no picture grabbed from the window";
        EXPECT_TRUE(SamePicture(*grabbed, *picture));
        PressKey(x_server.Name(), window);
    }
    ASSERT_TRUE(running->WaitExit(30s)) << "SHOW.COM did not end after its second key";
    EXPECT_EQ(dosbox.Read("SHOWRC.TXT"), "0\r\n");
}

} // namespace

} // namespace dos_test
