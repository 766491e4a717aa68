#include "recorder/video_recording.hpp"

#include "recorder/record_error.hpp"

namespace recorder {

std::vector<std::string> EncoderCommand(VideoFormat format, Size size, const std::string& output)
{
    std::vector<std::string> command{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                                     // Scaled pictures, 0x00RRGGBB words: blue, green, red, unused.
                                     "-f", "rawvideo", "-pix_fmt", "bgr0", "-s",
                                     std::to_string(size.width) + "x" + std::to_string(size.height),
                                     // The adapter's dot clock over its 800 x 449 dots a frame.
                                     "-framerate", "25175000/359200", "-i", "pipe:0", "-pix_fmt",
                                     "yuv420p"};
    const std::vector<std::string> encoding =
        format == VideoFormat::Mp4
            ? std::vector<std::string>{"-c:v", "libx264",   "-preset",    "ultrafast", "-crf",
                                       "20",   "-movflags", "+faststart", "-f",        "mp4"}
            : std::vector<std::string>{"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used",
                                       "8",    "-row-mt",    "1",         "-crf",     "30",
                                       "-b:v", "0",          "-f",        "webm"};
    command.insert(command.end(), encoding.begin(), encoding.end());
    command.push_back(output);
    return command;
}

namespace {

const std::filesystem::path& RequireEncoder(const std::filesystem::path& target)
{
    if (!FoundOnPath("ffmpeg")) {
        throw RecordError("making " + target.string() +
                          " needs the ffmpeg program: install the package " + EncoderPackage);
    }
    return target;
}

} // namespace

VideoRecording::VideoRecording(const std::filesystem::path& target, VideoFormat format,
                               Sizing sizing)
    : file_(RequireEncoder(target)), format_(format), scaler_(sizing)
{
    // ffmpeg writes the temporary file itself.
    file_.Close();
}

void VideoRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)last_of_mode;
    PictureScaler& scaler = scaler_.For(picture);
    if (!encoder_) {
        size_ = scaler.Target();
        encoder_.emplace(EncoderCommand(format_, *size_, file_.Temporary().string()));
    }
    scaler.ScaleColours(picture, scaled_);
    if (!encoder_->Feed(scaled_.data(), scaled_.size() * sizeof(Xrgb))) {
        Fail();
    }
}

void VideoRecording::Finish()
{
    RequireSomePicture(encoder_.has_value());
    if (!encoder_->Finish()) {
        Fail();
    }
    encoder_.reset();
    file_.Commit();
}

std::unique_ptr<Recording> MakeVideoRecording(const std::filesystem::path& target,
                                              VideoFormat format, Sizing sizing)
{
    return std::make_unique<VideoRecording>(target, format, sizing);
}

void VideoRecording::Fail()
{
    encoder_->Finish();
    const std::string words = encoder_->LastWords();
    throw RecordError("ffmpeg failed to make " + file_.Target().string() +
                      (words.empty() ? std::string() : ": " + words));
}

} // namespace recorder
