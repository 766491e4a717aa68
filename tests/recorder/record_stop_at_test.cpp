// record --stop-at: the run held at the first moment a condition is met, and
// that moment written. The store that met it is the last line of the
// export's stores.csv; the half-drawn picture is the next whole picture
// above the beam and the one before below it; a condition never met, or
// one that is no condition, leaves nothing.
#include "emulator/hold_condition.hpp"
#include "tests/recorder/recording_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace recorder_test {
namespace {

// The same moment as Noon, in the form the command line takes. The recorded run and the test's own
// session must start from the same time of day, or their pictures could not be compared.
constexpr const char* NoonText = "12:00:00.00";

// Splits at each comma, with no notion of quotes. An empty field between commas is kept, but one
// after a final comma is not: "a,b," gives two fields. An empty line gives none.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

// A missing name is reported but does not stop the test: the index returned is then the header's
// length, and the caller's length check on each row has to catch it before it is used.
size_t Column(const std::vector<std::string>& header, const std::string& name)
{
    const auto found = std::find(header.begin(), header.end(), name);
    EXPECT_NE(found, header.end()) << "no column " << name;
    return static_cast<size_t>(found - header.begin());
}

// Runs record once, then marks for each line of stores.csv whether that store touched offset 1F40.
// Columns are found by name, so their order in the export does not matter.
TEST(RecordStopAt, AdapterStateEndsWithTheStoreThatReachedTheOffset)
{
    ScratchFolder folder;
    const Finished run = RunRecord(
        {"starfield", folder / "x.adapter", "--stop-at", "store:1F40", "--time-of-day", NoonText});
    ASSERT_TRUE(run.exited && run.status == 0) << run.errors;

    std::istringstream csv(ReadFile(folder.Path() / "x.adapter" / "stores.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    const std::vector<std::string> header = Fields(line);
    const size_t offset_at = Column(header, "offset");
    const size_t size_at = Column(header, "size");
    std::vector<bool> covers;
    while (std::getline(csv, line)) {
        const std::vector<std::string> fields = Fields(line);
        // Both indices must lie within the row before it is indexed below; a short line ends the
        // test here and is shown.
        ASSERT_GT(fields.size(), std::max(offset_at, size_at)) << line;
        // Offsets are read as hexadecimal, sizes as decimal.
        const unsigned long offset = std::stoul(fields[offset_at], nullptr, 16);
        const unsigned long size = std::stoul(fields[size_at]);
        // The store covers offset up to, not including, offset + size. A two-byte store at 1F3F
        // therefore counts, since 1F3F <= 1F40 < 1F41, while a one-byte store there does not.
        covers.push_back(offset <= 0x1F40 && 0x1F40 < offset + size);
    }
    // Asserted, not just expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(covers.empty());
    EXPECT_TRUE(covers.back());
    // Together with the check above, this makes the last store the first to reach the offset. An
    // earlier match would mean that the run went on past the moment it should have been held.
    EXPECT_EQ(std::count(covers.begin(), covers.end(), true), 1);
}

// Held as the beam begins scan line 100, the 320 x 200 picture (each row
// scanned twice) has rows 0 to 49 of this frame and the rows below from
// the frame before; row 50, begun then, is left out.
TEST(RecordStopAt, LinePictureIsHalfTheNextPictureAndHalfThePreviousOne)
{
    // Two seconds in picoseconds, the same start as "--from 2" below; the two have to be changed
    // together.
    constexpr emulator::Picoseconds From = 2'000'000'000'000;
    ScratchFolder folder;
    const Finished run = RunRecord({"starfield", folder / "held.png", "--stop-at", "line:100",
                                    "--from", "2", "--time-of-day", NoonText});
    ASSERT_TRUE(run.exited && run.status == 0) << run.errors;
    const auto held = ReadIndexedPng(folder / "held.png");
    ASSERT_TRUE(held);

    // The same hold in a session of the test's own: where it came, and the
    // picture the session gives.
    runs::KeptPictures none;
    // The capture is there to give the run a screen with the same scan mode as the recording. Its
    // kept pictures are not looked at; the held picture comes through the callback.
    runs::Capture screen(none, emulator::Screen::Scan::AsTheBeamShows);
    // Stays empty if the condition is never met, which the assertion after the run turns into a
    // failure.
    std::optional<emulator::HeldMoment> moment;
    emulator::Frame session_picture;
    runs::RunOnVirtualClock(
        runs::Program::Starfield, screen, Noon,
        {.hold = emulator::ParseHoldCondition("line:100"),
         .hold_from = From,
         .held = [&](const emulator::HeldMoment& at, const emulator::Frame& picture,
                     const emulator::AdapterView*) {
             // Both arguments are references, so they are copied out for use after the run has
             // ended.
             moment = at;
             session_picture = picture;
         }});
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->scan_line, 100u);
    EXPECT_GE(moment->time, From);
    ASSERT_EQ(held->width, 320u);
    ASSERT_EQ(held->height, 200u);
    EXPECT_EQ(held->indices, session_picture.pixels);

    // A short stretch on both sides of the two-second mark is enough: it has to contain a picture
    // finished before the hold and one finished after it.
    const std::vector<Shown> pictures = AdapterPictures(
        runs::Program::Starfield, Noon, emulator::Screen::Scan::AsTheBeamShows, 1.9, 2.1);
    // The first picture later than the hold is the one the beam was drawing when the run stopped;
    // the one before it was still showing below the beam.
    const auto next = std::find_if(pictures.begin(), pictures.end(), [&](const Shown& shown) {
        return shown.frame.time > moment->time;
    });
    // Without a predecessor std::prev would step before the beginning, and without a successor
    // there is nothing to dereference.
    ASSERT_TRUE(next != pictures.begin() && next != pictures.end());
    const emulator::Frame& after = next->frame;
    const emulator::Frame& before = std::prev(next)->frame;
    // Takes rows first up to, not including, end, at 320 bytes a row: rows 51 to 200 are bytes
    // 16320 to 63999.
    const auto rows = [](const std::vector<uint8_t>& pixels, unsigned first, unsigned end) {
        return std::vector<uint8_t>(pixels.begin() + first * 320, pixels.begin() + end * 320);
    };
    // If both pictures had the same upper rows, the next comparison would pass whichever of them
    // those rows came from.
    ASSERT_NE(rows(after.pixels, 0, 50), rows(before.pixels, 0, 50)) << "the stars did not move";
    EXPECT_EQ(rows(held->indices, 0, 50), rows(after.pixels, 0, 50));
    EXPECT_EQ(rows(held->indices, 51, 200), rows(before.pixels, 51, 200));
}

struct RefusedCase
{
    std::string name;
    std::vector<std::string> arguments; // "@" stands for the scratch folder
    int status;
    std::string message; // part of the one line
};

void PrintTo(const RefusedCase& refused, std::ostream* out)
{
    *out << refused.name;
}

class RecordStopAtRefused : public testing::TestWithParam<RefusedCase>
{
};

// Every case runs with the same time of day added, and must fail with its own status and a single
// line on standard error.
TEST_P(RecordStopAtRefused, SaysWhyInOneLineAndWritesNothing)
{
    const RefusedCase& refused = GetParam();
    ScratchFolder scratch;
    std::vector<std::string> arguments;
    for (std::string argument : refused.arguments) {
        if (argument.starts_with("@")) {
            // Only the leading "@" is replaced, so "@/out.png" becomes the scratch path followed
            // by "/out.png", and a trailing slash that asks for a folder survives.
            argument = scratch.Path().string() + argument.substr(1);
        }
        arguments.push_back(argument);
    }
    arguments.insert(arguments.end(), {"--time-of-day", NoonText});
    const Finished run = RunRecord(arguments);

    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, refused.status);
    EXPECT_TRUE(run.errors.starts_with("record: ")) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find(refused.message), std::string::npos) << run.errors;
    EXPECT_TRUE(scratch.Entries().empty());
}

// Status 1 is expected where the run took place but the condition was never met, status 2 where
// the arguments themselves are refused.
const RefusedCase Refused[] = {
    {"NeverMetPicture",
     {"starfield", "@/out.png", "--stop-at", "line:4000"},
     1,
     "--stop-at line:4000 was never met"},
    {"NeverMetState",
     {"plasma", "@/out.adapter", "--stop-at=store:0", "--from", "100"},
     1,
     "--stop-at store:0 was never met from 100 s on"},
    {"NoCondition",
     {"plasma", "@/out.png", "--stop-at", "line:ten"},
     2,
     "--stop-at line:ten: give " + std::string(emulator::HoldConditionForms)},
    {"Gif", {"plasma", "@/out.gif", "--stop-at", "behind"}, 2, "--stop-at applies to NAME.png"},
    {"Folder", {"plasma", "@/out/", "--stop-at", "behind"}, 2, "--stop-at applies to NAME.png"},
    {"Video", {"plasma", "@/out.mp4", "--stop-at", "behind"}, 2, "--stop-at applies to NAME.png"},
    {"To",
     {"plasma", "@/out.png", "--stop-at", "picture:5", "--to", "3"},
     2,
     "--to does not apply to --stop-at"},
    {"Settled",
     {"plasma", "@/out.png", "--stop-at", "picture:5", "--settled"},
     2,
     "--settled does not apply to --stop-at"},
};

// GoogleTest builds the test names from these, so each case name has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecordStopAtRefused, testing::ValuesIn(Refused),
                         [](const testing::TestParamInfo<RefusedCase>& param) {
                             return param.param.name;
                         });

} // namespace
} // namespace recorder_test
