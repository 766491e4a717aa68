// A video through the ffmpeg program: every picture, one frame each, at the
// adapter's own rate of 25,175,000 / (800 x 449) frames a second. Pictures
// are scaled before encoding so that each pixel is at least two wide and two
// high, and chroma subsampling (a colour per 2 x 2) keeps colours sharp.
#pragma once

#include "recorder/encoder_process.hpp"
#include "recorder/pending_output.hpp"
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

    PendingFile file_;
    VideoFormat format_;
    ScalerForFrames scaler_;
    std::optional<Size> size_;
    std::optional<EncoderProcess> encoder_;
    std::vector<Xrgb> scaled_;
};

// ffmpeg's command line for raw pictures of `size` on standard input.
std::vector<std::string> EncoderCommand(VideoFormat format, Size size, const std::string& output);

} // namespace recorder
