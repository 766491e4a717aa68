// Recordings made by the record program, read back with the formats' own
// libraries (and ffprobe), against the pictures the adapter showed.
#include "plasma/plasma.hpp"
#include "recorder/picture_scaler.hpp"
#include "tests/recorder/recording_support.hpp"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace recorder_test {
namespace {

using emulator::Screen;
using runs::Program;

constexpr double PicturesPerSecond = 25'175'000.0 / (800 * 449);

std::vector<std::string> IndexLines(const std::filesystem::path& folder)
{
    std::ifstream in(folder / "index.tsv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void ExpectSamePicture(const IndexedPng& png, const emulator::Frame& frame, const std::string& what)
{
    ASSERT_EQ(png.width, frame.width) << what;
    ASSERT_EQ(png.height, frame.height) << what;
    ASSERT_EQ(png.palette.size(), 256u) << what;
    EXPECT_EQ(png.indices, frame.pixels) << what;
    EXPECT_TRUE(std::equal(png.palette.begin(), png.palette.end(), frame.colours.begin())) << what;
}

// Each picture of the folder is the adapter's, index for index and colour
// for colour, in order, with its frame number in the index; the finished
// picture before the mode set is the last.
TEST(RecordPngFolder, HoldsEveryPictureTheAdapterShowedWithItsPalette)
{
    ScratchFolder scratch;
    const Finished run = RunRecord(
        {"starfield", scratch / "pictures/", "--time-of-day", "12:00:00.00", "--from", "12.5"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const auto expected =
        AdapterPictures(runs::Program::Starfield, Noon, Screen::Scan::AsTheBeamShows, 12.5);
    ASSERT_GT(expected.size(), 20u);
    ASSERT_TRUE(expected.back().last_of_mode);
    const auto lines = IndexLines(scratch.Path() / "pictures");
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%06zu.png", i + 1);
        const auto png = ReadIndexedPng(scratch.Path() / "pictures" / name);
        ASSERT_TRUE(png) << name;
        ExpectSamePicture(*png, expected[i].frame, name);
        EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].find('\t', 11)),
                  std::string(name) + "\t" + std::to_string(expected[i].frame.number))
            << name;
    }
    EXPECT_NE(lines.back().find("before-mode-set"), std::string::npos);
    // Every picture has a number of its own: one more than the picture's
    // before it, the mode change's last picture too.
    for (size_t i = 2; i < lines.size(); ++i) {
        const auto number = [&](size_t line) {
            return std::stoull(lines[line].substr(lines[line].find('\t') + 1));
        };
        EXPECT_EQ(number(i), number(i - 1) + 1) << lines[i];
    }
}

// Frame 1500 is drawn with phases 51 and 56: every 4 x 1 block is the sum
// of two sine-table entries, computed here from the table alone.
TEST(RecordPng, FinalPlasmaPictureIsFrame1500)
{
    ScratchFolder scratch;
    const Finished run = RunRecord({"plasma", scratch / "last.png"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const auto png = ReadIndexedPng(scratch.Path() / "last.png");
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, 320u);
    ASSERT_EQ(png->height, 200u);
    plasma::BuildSineTable();
    const auto* sine = plasma::SineTable;
    int mismatches = 0;
    for (unsigned y = 0; y < 200; ++y) {
        const auto u = static_cast<uint8_t>(sine[static_cast<uint8_t>(51 - 2 * y)]);
        const auto v = static_cast<uint8_t>(sine[static_cast<uint8_t>(56 + y)]);
        for (unsigned x = 0; x < 320; ++x) {
            const unsigned block = x / 4;
            const auto expected =
                static_cast<uint8_t>(sine[static_cast<uint8_t>(u + block)] +
                                     sine[static_cast<uint8_t>(v - (block + 1) / 2)]);
            mismatches += png->indices[y * 320 + x] != expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The same time of day gives the same stars, byte for byte; another gives
// another field.
TEST(RecordPng, SameTimeOfDayGivesIdenticalStarfieldRecordings)
{
    ScratchFolder scratch;
    const std::vector<std::pair<std::string, std::string>> runs{
        {"a.gif", "01:02:03.04"}, {"b.gif", "01:02:03.04"}, {"c.gif", "01:02:03.05"}};
    for (const auto& [name, time] : runs) {
        const Finished run = RunRecord(
            {"starfield", scratch / name, "--time-of-day", time, "--from", "3", "--to", "4"});
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    const std::string a = ReadFile(scratch.Path() / "a.gif");
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, ReadFile(scratch.Path() / "b.gif"));
    EXPECT_NE(a, ReadFile(scratch.Path() / "c.gif"));
}

// Every second picture and the last one, each drawn over the ones before
// as a viewer does, shows the adapter's colours; the delays add up to the
// emulated time shown, within a hundredth, and none is under two.
TEST(RecordGif, DecodesToEverySecondPictureAtTheEmulatedPace)
{
    ScratchFolder scratch;
    const Finished run = RunRecord({"starfield", scratch / "run.gif", "--time-of-day",
                                    "12:00:00.00", "--aspect", "square", "--from", "11"});
    ASSERT_EQ(run.status, 0) << run.errors;
    auto shown = AdapterPictures(runs::Program::Starfield, Noon, Screen::Scan::AsTheBeamShows, 11);
    ASSERT_TRUE(shown.back().last_of_mode);
    std::vector<const Shown*> expected;
    for (size_t i = 0; i + 1 < shown.size(); i += 2) {
        expected.push_back(&shown[i]);
    }
    // The last retrace picture lies under a millisecond of stores before
    // the finished one: the finished one takes its place.
    if (static_cast<double>(shown.back().frame.time - expected.back()->frame.time) <
        1e12 / PicturesPerSecond) {
        expected.pop_back();
    }
    expected.push_back(&shown.back());

    int error = 0;
    GifFileType* gif = DGifOpenFileName((scratch / "run.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->SWidth, 320);
    ASSERT_EQ(gif->SHeight, 200);
    ASSERT_EQ(static_cast<size_t>(gif->ImageCount), expected.size());
    std::vector<emulator::Rgb> canvas(320 * 200);
    int delays = 0;
    int short_delays = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        delays += control.DelayTime;
        short_delays += control.DelayTime < 2;
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& box = image.ImageDesc;
        for (int y = 0; y < box.Height; ++y) {
            for (int x = 0; x < box.Width; ++x) {
                const int index = image.RasterBits[y * box.Width + x];
                if (index != control.TransparentColor) {
                    const GifColorType colour = map->Colors[index];
                    canvas[static_cast<size_t>((box.Top + y) * 320 + box.Left + x)] = {
                        colour.Red, colour.Green, colour.Blue};
                }
            }
        }
        const emulator::Frame& frame = expected[static_cast<size_t>(i)]->frame;
        int wrong = 0;
        for (size_t p = 0; p < canvas.size(); ++p) {
            wrong += canvas[p] != frame.colours[frame.pixels[p]];
        }
        EXPECT_EQ(wrong, 0) << "image " << i << " of frame " << frame.number;
    }
    DGifCloseFile(gif, &error);
    EXPECT_EQ(short_delays, 0);
    // From the first picture to the last, and the last shown for two retraces.
    const double length =
        static_cast<double>(expected.back()->frame.time - expected.front()->frame.time) / 1e10 +
        200 / PicturesPerSecond;
    EXPECT_NEAR(delays, length, 1.0);
}

TEST(RecordVideo, DecodesToEveryPictureAtTheScaledSize)
{
    if (system("command -v ffprobe >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed (apt-get install ffmpeg)";
    }
    ScratchFolder scratch;
    const Finished run = RunRecord({"starfield", scratch / "run.mp4", "--time-of-day",
                                    "12:00:00.00", "--scale", "2", "--from", "12"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const size_t pictures =
        AdapterPictures(runs::Program::Starfield, Noon, Screen::Scan::AsTheBeamShows, 12).size();
    const std::string probe = scratch / "probe.txt";
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 "
                                "-show_entries stream=width,height,nb_read_frames,r_frame_rate "
                                "-of default=noprint_wrappers=1 '" +
                                (scratch / "run.mp4") + "' > '" + probe + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    const std::string report = ReadFile(probe);
    EXPECT_NE(report.find("width=640\n"), std::string::npos) << report;
    EXPECT_NE(report.find("height=480\n"), std::string::npos) << report;
    EXPECT_NE(report.find("nb_read_frames=" + std::to_string(pictures) + "\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("r_frame_rate=125875/1796\n"), std::string::npos) << report;
}

// ffmpeg enlarges the adapter's pictures as the window does: the last
// frame, decoded, is the window scaler's picture of the last adapter
// picture, give or take what YUV and x264 lose (a mean of 4 per channel
// at 640 x 480, about 1 % of values off by more than 32).
TEST(RecordVideo, ShowsTheWindowsScaledPicture)
{
    if (system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed (apt-get install ffmpeg)";
    }
    ScratchFolder scratch;
    const Finished run =
        RunRecord({"plasma", scratch / "run.mp4", "--scale", "2", "--from", "5", "--to", "5.1"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string decoded = scratch / "frames.rgb";
    const std::string command = "ffmpeg -v error -i '" + (scratch / "run.mp4") +
                                "' -f rawvideo -pix_fmt rgb24 '" + decoded + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    const std::string frames = ReadFile(decoded);
    constexpr size_t FrameBytes = 640 * 480 * 3;
    ASSERT_GE(frames.size(), FrameBytes);
    ASSERT_EQ(frames.size() % FrameBytes, 0u);
    const std::string_view last(frames.data() + frames.size() - FrameBytes, FrameBytes);

    const auto shown = AdapterPictures(Program::Plasma, Noon, Screen::Scan::AsTheBeamShows, 5, 5.1);
    recorder::PictureScaler window({320, 200}, {640, 480});
    std::vector<recorder::Xrgb> expected;
    window.ScaleColours(shown.back().frame, expected);
    double difference = 0;
    size_t far_off = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        for (unsigned channel = 0; channel < 3; ++channel) {
            const int want = static_cast<uint8_t>(expected[i] >> (16 - 8 * channel));
            const int got = static_cast<uint8_t>(last[3 * i + channel]);
            difference += std::abs(want - got);
            far_off += std::abs(want - got) > 32;
        }
    }
    const double values = static_cast<double>(expected.size() * 3);
    // The picture scaled by record itself before x264 came to 3.8 and 4 %
    // over 16 at this size.
    EXPECT_LT(difference / values, 5.0);
    EXPECT_LT(static_cast<double>(far_off) / values, 0.025);
}

// --settled takes video memory at each retrace: the finished frames, not
// the half-drawn band the beam shows.
TEST(RecordPng, SettledRecordsVideoMemoryAtTheRetrace)
{
    ScratchFolder scratch;
    for (const std::string kind : {"shown", "settled"}) {
        std::vector<std::string> arguments{
            "starfield", scratch / (kind + ".png"), "--time-of-day", "12:00:00.00", "--to", "5"};
        if (kind == "settled") {
            arguments.push_back("--settled");
        }
        ASSERT_EQ(RunRecord(arguments).status, 0);
    }
    for (const std::string kind : {"shown", "settled"}) {
        const auto expected = AdapterPictures(
            runs::Program::Starfield, Noon,
            kind == "settled" ? Screen::Scan::Settled : Screen::Scan::AsTheBeamShows, 0, 5);
        const auto png = ReadIndexedPng(scratch.Path() / (kind + ".png"));
        ASSERT_TRUE(png);
        ExpectSamePicture(*png, expected.back().frame, kind);
    }
    EXPECT_NE(ReadFile(scratch.Path() / "shown.png"), ReadFile(scratch.Path() / "settled.png"));
}

} // namespace
} // namespace recorder_test
