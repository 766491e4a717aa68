// A video through the ffmpeg program: every picture, one frame each, at the
// adapter's own rate of 25,175,000 / (800 x 449) frames a second. ffmpeg is
// sent the adapter's own picture (320 x 200, in the Y'CbCr it encodes) and
// scales it as the window does: enlarged by whole numbers, nearest
// neighbour, then the smallest smooth step to the size asked for. Each
// pixel is at least two wide and two high, so chroma subsampling (a colour
// per 2 x 2) keeps colours sharp.
#pragma once

#include "process/pending_output.hpp"
#include "recorder/encoder_process.hpp"
#include "recorder/recording.hpp"

#include <optional>
#include <vector>

namespace recorder {

// The package that brings the encoder.
constexpr const char* EncoderPackage = "ffmpeg";

class VideoRecording final : public Recording
{
  public:
    // Throws, naming the package, when ffmpeg is not installed.
    VideoRecording(const std::filesystem::path& target, VideoFormat format, Sizing sizing);
    void Take(const emulator::Frame& picture, bool last_of_mode) override;
    void Finish() override;

  private:
    void Fail();

    process::PendingFile file_;
    VideoFormat format_;
    Sizing sizing_;
    std::optional<Size> source_;
    std::optional<EncoderProcess> encoder_;
    std::vector<uint8_t> planes_;
};

// ffmpeg's command line for raw Y'CbCr pictures of `source` on standard input,
// scaled to `target`, written to the file handed to it (EncoderOutputName).
std::vector<std::string> EncoderCommand(VideoFormat format, Size source, Size target);

} // namespace recorder
