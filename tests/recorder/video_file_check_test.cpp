// A video ffmpeg finished is judged whole; the same video cut short, as a
// full disk leaves it, is not, wherever the cut falls.
#include "recorder/video_file_check.hpp"
#include "tests/recorder/recording_support.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace recorder_test {
namespace {

using recorder::VideoFormat;

// The check takes an open descriptor, not a path. Opening the file anew for each call means that
// no earlier check has moved the read position.
bool JudgedWhole(const std::filesystem::path& path, VideoFormat format)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool whole = recorder::VideoFileIsWhole(descriptor, format);
    close(descriptor);
    return whole;
}

// For each format a short video is made, accepted whole, then refused at four cut lengths and with
// one byte added.
TEST(VideoFileCheck, WholeVideosPassAndCutOnesDoNot)
{
    if (system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed (apt-get install ffmpeg)";
    }
    ScratchFolder scratch;
    const std::pair<VideoFormat, std::string> formats[] = {
        {VideoFormat::Mp4, "-c:v libx264 -movflags +faststart -f mp4"},
        {VideoFormat::WebM, "-c:v libvpx-vp9 -deadline realtime -f webm"},
    };
    for (const auto& [format, encoding] : formats) {
        const std::string whole = scratch / "whole";
        // Half a second of a small test pattern keeps this quick. The -y matters for the second
        // format, which overwrites the first one's file.
        const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=s=64x48:d=0.5 "
                                    "-pix_fmt yuv420p " +
                                    encoding + " '" + whole + "'";
        ASSERT_EQ(system(command.c_str()), 0) << encoding;
        // Shows that the check can say yes; otherwise one that refused everything would pass the
        // rest.
        ASSERT_TRUE(JudgedWhole(whole, format)) << encoding;
        const uintmax_t size = std::filesystem::file_size(whole);
        // An empty file, one ending within its first bytes, one cut in the middle, and one lacking
        // just its last byte.
        for (const uintmax_t cut : {uintmax_t{0}, uintmax_t{40}, size / 2, size - 1}) {
            const auto part = scratch.Path() / "part";
            // Cutting changes the file in place, so each length starts from a fresh copy of the
            // whole video, replacing the previous part.
            std::filesystem::copy_file(whole, part,
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::resize_file(part, cut);
            EXPECT_FALSE(JudgedWhole(part, format)) << encoding << " cut to " << cut;
        }
        // A byte more than the video: not what ffmpeg wrote either.
        std::filesystem::resize_file(whole, size + 1);
        // This comes after the cuts because it alters the file they were copied from. Growing a
        // file with resize_file fills the new byte with zero.
        EXPECT_FALSE(JudgedWhole(whole, format)) << encoding << " one byte longer";
    }
}

} // namespace
} // namespace recorder_test
