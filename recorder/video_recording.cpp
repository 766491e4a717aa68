#include "recorder/video_recording.hpp"

#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"
#include "recorder/video_colours.hpp"

#include <algorithm>

namespace recorder {

namespace {

std::string SizeText(Size size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The window's sharp-bilinear scaling as ffmpeg filters: whole-number
// enlargement by nearest neighbour, then a linear step where the target is
// no whole multiple. The two axes are apart, so the linear step is taken
// before the width is enlarged, on a quarter of the pixels. The pictures
// come in Y'CbCr already: a linear step gives the same there as in RGB, to
// the rounding, and the conversion is done once for each of the 256 colours
// instead of for every pixel of the large picture. zimg's scaler (zscale)
// takes a third of the time of ffmpeg's own.
std::string ScaleFilters(Size source, Size target)
{
    const Size whole{source.width * std::max(1u, target.width / source.width),
                     source.height * std::max(1u, target.height / source.height)};
    std::string filters;
    auto step = [&filters](unsigned width, unsigned height, const char* filter) {
        filters += "zscale=w=" + std::to_string(width) + ":h=" + std::to_string(height) +
                   ":filter=" + filter + ",";
    };
    step(source.width, whole.height, "point");
    if (whole.height != target.height) {
        step(source.width, target.height, "bilinear");
    }
    step(whole.width, target.height, "point");
    if (whole.width != target.width) {
        step(target.width, target.height, "bilinear");
    }
    return filters + "format=yuv420p";
}

} // namespace

std::vector<std::string> EncoderCommand(VideoFormat format, Size source, Size target,
                                        const std::string& output)
{
    std::vector<std::string> command{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                                     // The adapter's pictures: planes of Y', Cb, Cr.
                                     "-f", "rawvideo", "-pix_fmt", "yuv444p", "-color_range", "tv",
                                     "-colorspace", "smpte170m", "-s", SizeText(source),
                                     // The adapter's dot clock over its 800 x 449 dots a frame.
                                     "-framerate", "25175000/359200", "-i", "pipe:0", "-vf",
                                     ScaleFilters(source, target), "-pix_fmt", "yuv420p"};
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
        throw RecordError("making " + Printable(target.string()) +
                          " needs the ffmpeg program: install the package " + EncoderPackage);
    }
    return target;
}

} // namespace

VideoRecording::VideoRecording(const std::filesystem::path& target, VideoFormat format,
                               Sizing sizing)
    : file_(RequireEncoder(target)), format_(format), sizing_(sizing)
{
    // ffmpeg writes the temporary file itself.
    file_.Close();
}

void VideoRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)last_of_mode;
    const Size size{picture.width, picture.height};
    if (!encoder_) {
        source_ = size;
        encoder_.emplace(EncoderCommand(format_, size,
                                        TargetSize(size, sizing_.scale, sizing_.four_by_three),
                                        file_.Temporary().string()));
    }
    if (size != *source_) {
        throw RecordError("cannot make " + Printable(file_.Target().string()) +
                          ": the picture changed size within the run");
    }
    PlanarYcbcr(picture, planes_);
    if (!encoder_->Feed(planes_.data(), planes_.size())) {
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
    throw RecordError("ffmpeg failed to make " + Printable(file_.Target().string()) +
                      (words.empty() ? std::string() : ": " + Printable(words)));
}

} // namespace recorder
