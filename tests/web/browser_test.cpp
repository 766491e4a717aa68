// The demo page in headless Chromium: on the virtual clock its pictures and
// final text screen are the native emulator's; on the real clock each run
// takes the adapter's time at the adapter's rate, whatever the browser's
// refresh rate; a time of day in the URL that record would refuse is
// refused. Skipped where the page, Chromium or Node is missing.
#include "runs/program_run.hpp"
#include "tests/web/page_session.hpp"
#include "tests/web/reference_run.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace browser_test {
namespace {

using testing::IsEmpty;

// The native runs get this time and the page gets the same one as text in FixedTimeSwitch. The two
// must be changed together, or the pictures compared come from different times of day.
constexpr pc::TimeOfDay FixedTime{12, 34, 56, 78};
const std::string FixedTimeSwitch = "time=12:34:56.78";
// Retraces whose pictures are compared. The set goes both into the page's capture list and to
// RunNatively, so a number added here is checked on both sides.
const std::set<uint32_t> Captured{2, 300, 901};
// A fraction of the native figure, not milliseconds: a native run of 20000 ms allows the page 200
// ms either way.
constexpr double Tolerance = 0.01;

// The result is compared as text with what the page reports, so the spaces after the commas count:
// red 255, green 0, blue 170 gives "rgb(255, 0, 170)".
std::string CssColour(const emulator::Rgb& colour)
{
    return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}

// The page's text screen against the adapter's: every row's characters, the
// cursor, and the colours of each row that holds text.
void ExpectTextScreen(const PageSession& session, const std::string& run,
                      const emulator::Frame& screen)
{
    // A failed ASSERT leaves only this function. The calling test goes on with its next program.
    ASSERT_EQ(screen.kind, emulator::Frame::Kind::Text);
    EXPECT_EQ(session.Value(run + ".text_shown"), "1");
    for (unsigned row = 0; row < screen.rows; ++row) {
        std::string expected;
        for (unsigned column = 0; column < screen.columns; ++column) {
            const uint8_t character = screen.Cell(row, column).character;
            // Printable ASCII has the same codes in the adapter's cells and in the page's text.
            // Zero is let through as well, because the next step spells it as a space.
            ASSERT_TRUE(character == 0 || (character >= ' ' && character <= '~'))
                << "the adapter shows a character this check cannot spell";
            expected += character == 0 ? ' ' : static_cast<char>(character);
        }
        EXPECT_EQ(session.Value(run + ".text_row." + std::to_string(row)), expected)
            << "row " << row;
        // In a blank row the text colour cannot be seen, so its colours are not compared. For
        // other rows the attribute in column 0 stands for the whole row.
        if (expected.find_first_not_of(' ') != std::string::npos) {
            const uint8_t attribute = screen.Cell(row, 0).attribute;
            // The low four bits pick the text colour and bits 4 to 6 the background, joined by a
            // semicolon. Attribute 0x1F gives colours 15 and 1; bit 7 is masked off, so 0x9F gives
            // the same pair.
            EXPECT_EQ(session.Value(run + ".text_colours." + std::to_string(row)),
                      CssColour(screen.text_colours[attribute & 0x0F]) + ";" +
                          CssColour(screen.text_colours[(attribute >> 4) & 0x07]));
        }
    }
    const std::string cursor =
        std::to_string(screen.cursor_row) + " " + std::to_string(screen.cursor_column);
    // A hidden cursor is expected as an empty value, not as a position.
    EXPECT_EQ(session.Value(run + ".cursor"), screen.cursor_visible ? cursor : "");
}

// A report value "NUMBER TIME": a retrace and when the page got it.
std::pair<double, double> Present(const PageSession& session, const std::string& key)
{
    // Reading from an empty value fails before anything is stored, so both numbers stay -1, which
    // matches no real retrace.
    std::istringstream value(session.Value(key));
    double number = -1;
    double at = -1;
    value >> number >> at;
    return {number, at};
}

using BrowserTest = PageTest;

TEST_F(BrowserTest, OnTheVirtualClockThePageShowsWhatTheNativeAdapterShows)
{
    // Becomes "2,300,901": the set is walked in ascending order, with a comma before every number
    // but the first.
    std::string capture;
    for (const uint32_t number : Captured) {
        capture += (capture.empty() ? "" : ",") + std::to_string(number);
    }
    const PageSession session("virtual", "clock=virtual&" + FixedTimeSwitch + "&capture=" + capture,
                              EveryProgram());
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    // A start button a program, in the registry's order.
    std::string buttons;
    for (const std::string& name : EveryProgram()) {
        buttons += (buttons.empty() ? "start-" : " start-") + name;
    }
    EXPECT_EQ(session.Value("start_buttons"), buttons);

    for (const runs::Program program : runs::Programs) {
        const std::string name(runs::NameOf(program));
        SCOPED_TRACE(name);
        const std::string run = "run." + name;
        // Run with the same retraces and time of day as the page, so exact equality can be asked
        // for below, with no tolerance.
        const ReferenceRun native = RunNatively(program, Captured, FixedTime);
        EXPECT_EQ(session.Number(run + ".exit_code"), native.exit_code);
        EXPECT_EQ(session.Number(run + ".presents"), static_cast<double>(native.presents));
        // Only the retrace number is compared. The time beside it serves the rate in the
        // real-clock test.
        EXPECT_EQ(Present(session, run + ".first_present").first, native.first_present);
        EXPECT_EQ(Present(session, run + ".last_present").first, native.last_present);
        for (const uint32_t number : Captured) {
            // Checked first because at() throws for a missing key, which would end the test
            // without naming the retrace.
            ASSERT_TRUE(native.pictures.contains(number)) << "no native picture " << number;
            const std::vector<uint8_t>& expected = native.pictures.at(number);
            const std::vector<uint8_t> shown = session.Capture(name, number);
            // The loop below indexes both buffers up to the size of one, so unequal sizes must
            // stop the test here.
            ASSERT_EQ(shown.size(), expected.size()) << "retrace " << number;
            size_t differing = 0;
            for (size_t i = 0; i < shown.size(); ++i) {
                // Counting the differences keeps a failure message to one number instead of a dump
                // of both pictures.
                differing += shown[i] != expected[i] ? 1 : 0;
            }
            EXPECT_EQ(differing, 0u) << "bytes differing at retrace " << number;
        }
        ExpectTextScreen(session, run, native.final_screen);
    }
}

TEST_F(BrowserTest, OnTheRealClockEachRunTakesTheAdaptersTimeAtItsRate)
{
    // Screenshots part-way through: starfield swaying, plasma in full colour.
    const PageSession session("real", FixedTimeSwitch, {"starfield@300", "plasma@700"}, true);
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    std::printf("page: %ju bytes, module ready %.0f ms after navigation\n",
                static_cast<uintmax_t>(std::filesystem::file_size(PAGE_PATH)),
                session.Number("loaded_ms"));

    for (const runs::Program program : runs::Programs) {
        const std::string name(runs::NameOf(program));
        SCOPED_TRACE(name);
        const std::string run = "run." + name;
        // No pictures are asked for: only the native length and rate are used here.
        const ReferenceRun native = RunNatively(program, {}, FixedTime);
        EXPECT_EQ(session.Number(run + ".exit_code"), 0);
        const double length = session.Number(run + ".length_ms");
        EXPECT_NEAR(length, native.length_ms, native.length_ms * Tolerance);
        const auto [first, first_at] = Present(session, run + ".first_present");
        const auto [last, last_at] = Present(session, run + ".last_present");
        // Retraces passed per second between the first and last present: from retrace 2 at 100 ms
        // to 702 at 10100 ms is 700 * 1000 / 10000 = 70. It uses the retrace numbers, not a count
        // of presents, so a picture left out in between does not lower it.
        const double rate = (last - first) * 1000 / (last_at - first_at);
        EXPECT_NEAR(rate, native.pictures_per_second, native.pictures_per_second * Tolerance);
        const double cpu = session.Number(run + ".cpu_ms");
        // Printed for the reader only. Processor use has no limit here: 500 ms of it in a 2000 ms
        // run shows as 25 %.
        std::printf("%s: %.0f ms (native %.0f ms), %.3f pictures/s (native %.3f), first picture "
                    "%.1f ms after start, Chromium CPU %.0f %% of one core\n",
                    name.c_str(), length, native.length_ms, rate, native.pictures_per_second,
                    session.Number(run + ".first_picture_ms"), 100 * cpu / length);
        const std::string screenshot = session.Screenshot(name);
        EXPECT_TRUE(std::filesystem::exists(screenshot));
        // Without overwrite_existing the copy would throw when an earlier run had left a picture
        // of that name.
        std::filesystem::copy_file(screenshot, std::string(OUTPUT_DIR) + "/page_" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The rows are joined without separators, so the line is found whichever row and column it
    // stands in.
    std::string credits;
    for (unsigned row = 0; row < 25; ++row) {
        credits += session.Value("run.plasma.text_row." + std::to_string(row));
    }
    EXPECT_THAT(credits, testing::HasSubstr("Coded by TOBRIX ..."));
    std::printf("a plasma frame on the virtual clock: %.3f ms in WebAssembly\n",
                session.Number("plasma_frame_ms"));
}

TEST_F(BrowserTest, ATimeOfDayNotInRecordsFormIsRefusedAndNothingRuns)
{
    // What the page's status echoes of the value (empty: the time is taken).
    struct Case
    {
        // Put into the URL as it stands, so special characters are percent-encoded: %1B%5B is an
        // escape character and a bracket, which the page must echo as visible text.
        std::string given;
        std::string echoed;
    };
    // Fields out of range, a missing field and a short one are refused; the last case is the
    // latest time of day and must be accepted, which shows that the limits are not too tight.
    const Case cases[] = {
        {"99:99:99.99", "99:99:99.99"},
        {"24:00:00.00", "24:00:00.00"},
        {"12:60:00.00", "12:60:00.00"},
        {"12:00:00", "12:00:00"},
        {"1:00:00.00", "1:00:00.00"},
        {"%1B%5B31m", "\\e[31m"},
        {"23:59:59.99", ""},
    };
    std::string buttons;
    for (const std::string& name : EveryProgram()) {
        buttons += (buttons.empty() ? "start-" : " start-") + name;
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.given);
        // An empty echo marks the accepted case, so a new refused case needs its echo filled in.
        const bool refused = !c.echoed.empty();
        // The index gives each case its own session name. Only refused cases try the starts; the
        // accepted one names no program and checks the idle page.
        const PageSession session("time_" + std::to_string(i), "time=" + c.given,
                                  refused ? std::vector<std::string>{"starfield", "--try-starts"}
                                          : std::vector<std::string>{});
        ASSERT_TRUE(session.Succeeded()) << session.Errors();
        EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
        if (!refused) {
            EXPECT_EQ(session.Value("status"), "Ready: choose a demo.");
            EXPECT_EQ(session.Value("start_buttons"), buttons);
            continue;
        }
        // The status line and the attempted start must both carry this same text, the latter after
        // "refused: ".
        const std::string refusal = "time=" + c.echoed + ": give HH:MM:SS.hh, such as 13:45:07.25";
        EXPECT_EQ(session.Value("status"), refusal);
        EXPECT_EQ(session.Value("start_buttons"), "") << "a start button can be pressed";
        EXPECT_EQ(session.Value("start.starfield"), "refused: " + refusal);
    }
}

} // namespace
} // namespace browser_test
