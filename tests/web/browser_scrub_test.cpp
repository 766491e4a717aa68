// The page's scrubber in headless Chromium, against the run held at a
// picture: the scrubber's label, the probe, the save and the steps always
// speak of the picture shown (a key first closes the scrubber's picture,
// visibly, and then acts on the run's), and quick changes of the scrubber
// are merged, only the latest position worked out.
#include "runs/programs.hpp"
#include "tests/web/page_session.hpp"
#include "tests/web/reference_run.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace browser_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Every whole number in `text`, in order: the pictures a label names.
std::vector<long> NumbersIn(const std::string& text)
{
    std::vector<long> numbers;
    for (size_t at = 0; at < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
            ++end;
        }
        numbers.push_back(std::stol(text.substr(at, end - at)));
        at = end;
    }
    return numbers;
}

using BrowserScrubTest = PageTest;

TEST_F(BrowserScrubTest, TheLabelTheProbeTheSaveAndTheStepsSpeakOfThePictureShown)
{
    // The driver holds each run at a picture past 200, shows the X-ray,
    // scrubs to picture 50 before each case and then moves the pointer over
    // the X-ray, presses S, the left arrow, the right arrow.
    constexpr long Scrubbed = 50;
    const PageSession session("scrub", "time=12:00:00.00", {"starfield", "plasma", "--scrub"});
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    for (const std::string& name : EveryProgram()) {
        SCOPED_TRACE(name);
        const std::string key = "run." + name + ".scrub.";
        const long held = static_cast<long>(session.Number(key + "held"));
        ASSERT_GE(held, 200);
        const std::string saved = name + "-" + std::to_string(held) + ".adapter.tar";
        struct Case
        {
            std::string what;
            long shown;           // the picture the page shows after it
            bool scrubbers_shown; // the scrubber's X-ray still on the canvas
            std::string saved;    // the last save the page offered
        };
        const Case cases[] = {
            // The probe works on the run's X-ray only: over the scrubber's
            // nothing is probed and the run's X-ray does not come back.
            {"pointer", Scrubbed, true, ""},
            {"save", held, false, saved},
            {"back", held - 1, false, saved},
            {"step", held, false, saved},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string at = key + c.what + ".";
            EXPECT_THAT(NumbersIn(session.Value(at + "scrub_label")), ElementsAre(Scrubbed));
            EXPECT_THAT(NumbersIn(session.Value(at + "label")), ElementsAre(c.shown))
                << session.Value(at + "label");
            EXPECT_EQ(session.Number(at + "shows_scrubbed"), c.scrubbers_shown ? 1 : 0);
            EXPECT_EQ(session.Value(at + "saved"), c.saved);
            if (c.scrubbers_shown) {
                EXPECT_THAT(NumbersIn(session.Value(at + "probe")), ElementsAre(Scrubbed))
                    << session.Value(at + "probe");
            } else {
                EXPECT_EQ(session.Number(at + "presented"), c.shown);
            }
        }
        EXPECT_EQ(session.Number("run." + name + ".exit_code"), 0);
    }
}

TEST_F(BrowserScrubTest, QuickChangesAreMergedAndOnlyTheLatestIsWorkedOut)
{
    // Forty clicks along the scrubber at once: each position takes a run of
    // the program, and the page works out the latest of those that came
    // while it worked.
    constexpr pc::TimeOfDay FixedTime{12, 34, 56, 78};
    const PageSession session("merge", "time=12:34:56.78", {"starfield", "--merge"});
    ASSERT_TRUE(session.Succeeded()) << session.Errors();
    EXPECT_THAT(session.ConsoleErrors(), IsEmpty());
    const std::string key = "run.starfield.merge.";
    EXPECT_GE(session.Number(key + "changes"), 30) << "too few changes came to merge";
    const double worked = session.Number(key + "worked");
    EXPECT_GE(worked, 1);
    EXPECT_LE(worked, 3) << "positions worked out";
    const auto value = static_cast<uint32_t>(session.Number(key + "value"));
    EXPECT_THAT(NumbersIn(session.Value(key + "label")), ElementsAre(value));
    EXPECT_TRUE(session.Capture("starfield", "merged") ==
                NativeXray(runs::Program::Starfield, value, FixedTime))
        << "the X-ray shown is not picture " << value << "'s";
}

} // namespace
} // namespace browser_test
