// The page's front panel in headless Chromium: on the virtual clock the
// X-ray it shows is the native composer's, byte for byte; on the real clock
// Space pauses (emulated time and the pictures stand still), the arrow
// steps one picture at a time and the left arrow back, the probe answers
// the pointer, the save offers the state, the scrubber shows any picture's
// X-ray as the native composer does, and the run ends that much later.
#include "runs/program_run.hpp"
#include "tests/web/page_session.hpp"
#include "tests/web/reference_run.hpp"
#include "xray/xray_composer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace browser_test {
namespace {

using testing::IsEmpty;

constexpr pc::TimeOfDay FixedTime{12, 34, 56, 78};
const std::string FixedTimeSwitch = "time=12:34:56.78";
constexpr uint32_t Captured = 300;

using BrowserXrayTest = PageTest;

TEST_F(BrowserXrayTest, OnTheVirtualClockThePageShowsTheNativeXray)
{
    const PageSession session(
        "xray", "clock=virtual&xray=on&" + FixedTimeSwitch + "&capture=" + std::to_string(Captured),
        EveryProgram());
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    for (const runs::Program program : runs::Programs) {
        const std::string name(runs::NameOf(program));
        const std::vector<uint8_t> expected = NativeXray(program, Captured, FixedTime);
        const std::vector<uint8_t> shown = session.Capture(name, Captured);
        ASSERT_EQ(expected.size(), size_t{xray::Width} * xray::Height * 4) << name;
        ASSERT_EQ(shown.size(), expected.size()) << name;
        EXPECT_TRUE(shown == expected) << name << ": the page's X-ray differs";
    }
}

TEST_F(BrowserXrayTest, SpacePausesTheArrowStepsAndTheRunEndsThatMuchLater)
{
    const PageSession session("panel", FixedTimeSwitch, {"starfield", "--panel"});
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    const std::string key = "run.starfield.panel";
    const double paused = session.Number(key + ".paused");
    EXPECT_GE(paused, 100);
    EXPECT_EQ(session.Number(key + ".step.1"), paused + 1);
    EXPECT_EQ(session.Number(key + ".step.2"), paused + 2);
    EXPECT_EQ(session.Number(key + ".back"), paused + 1);

    // The probe under the pointer, at the picture's pixel (10, 20).
    EXPECT_EQ(session.Value(key + ".probe").rfind("PICTURE PIXEL X 10 Y 20 SHOWS VALUE ", 0), 0u)
        << session.Value(key + ".probe");
    // The state of the picture gone back to, as one archive of the folder:
    // its name, then each entry's path and size.
    const std::string folder =
        "starfield-" + std::to_string(static_cast<int>(paused) + 1) + ".adapter";
    std::istringstream saved(session.Value(key + ".saved"));
    std::vector<std::string> entries{std::istream_iterator<std::string>(saved), {}};
    ASSERT_EQ(entries.size(), 8u) << session.Value(key + ".saved");
    EXPECT_EQ(entries[0], folder + ".tar");
    EXPECT_EQ(entries[1], folder + "/:0");
    EXPECT_EQ(entries[2], folder + "/planes.bin:262144");
    EXPECT_EQ(entries[3], folder + "/dac.bin:768");
    EXPECT_EQ(entries[4].rfind(folder + "/registers.txt:", 0), 0u);
    EXPECT_EQ(entries[5].rfind(folder + "/stores.csv:", 0), 0u);
    // A starfield frame waits for the retrace: ports.csv holds more than its
    // header line.
    const std::string ports = folder + "/ports.csv:";
    ASSERT_EQ(entries[6].rfind(ports, 0), 0u);
    EXPECT_GT(std::stoul(entries[6].substr(ports.size())),
              std::string_view("time_ps,direction,port,index,value,count,scan_line,source\n").size());
    EXPECT_EQ(entries[7].rfind(folder + "/picture.png:", 0), 0u);
    // The scrubber's X-ray of picture 300: the native composer's.
    EXPECT_TRUE(session.Capture("starfield", "scrub") ==
                NativeXray(runs::Program::Starfield, 300, FixedTime))
        << "the scrubbed X-ray differs";
    EXPECT_EQ(session.Number("run.starfield.exit_code"), 0);
    const double pause_ms = session.Number(key + ".paused_ms");
    const ReferenceRun native = RunNatively(runs::Program::Starfield, {}, FixedTime);
    const double length = session.Number("run.starfield.length_ms");
    EXPECT_GT(length, native.length_ms + pause_ms - 200) << "the pause was made up";
    EXPECT_LT(length, native.length_ms + pause_ms + 1000);
    std::printf("paused %.0f ms; Chromium used %.0f ms of processor in %.0f ms paused, %.0f ms in "
                "%.0f ms with no run; run %.0f ms (native %.0f ms)\n",
                pause_ms, session.Number(key + ".paused_cpu_ms"),
                session.Number(key + ".paused_measured_ms"), session.Number("idle_cpu_ms"),
                session.Number("idle_measured_ms"), length, native.length_ms);
}

} // namespace
} // namespace browser_test
