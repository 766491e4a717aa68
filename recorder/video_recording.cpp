#include "recorder/video_recording.hpp"

#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"
#include "recorder/video_colours.hpp"
#include "recorder/video_file_check.hpp"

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

std::vector<std::string> EncoderCommand(VideoFormat format, Size source, Size target)
{
    // At -loglevel error, whatever ffmpeg says is an error.
    std::vector<std::string> command{"ffmpeg", "-hide_banner", "-nostats", "-loglevel", "error",
                                     "-y",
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
    // The file record opened, as a local file and nothing else.
    command.insert(command.end(), {"-protocol_whitelist", "file", EncoderOutputName});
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
}

void VideoRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)last_of_mode;
    const Size size{picture.width, picture.height};
    if (!encoder_) {
        source_ = size;
        encoder_.emplace(
            EncoderCommand(format_, size, TargetSize(size, sizing_.scale, sizing_.four_by_three)),
            fileno(file_.Stream()));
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
    // ffmpeg may exit with 0 though it could not write the file's end (a
    // full disk): what it said and the file itself are judged too.
    if (!encoder_->Finish() || !encoder_->FirstWords().empty() ||
        !VideoFileIsWhole(fileno(file_.Stream()), format_)) {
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
    std::string words = encoder_->FirstWords();
    // It knows the file only by the descriptor record handed it.
    const std::string handed = EncoderOutputName;
    for (auto at = words.find(handed); at != std::string::npos; at = words.find(handed, at)) {
        words.replace(at, handed.size(), "the video");
    }
    if (words.empty()) {
        words = "it stopped before the video was whole";
    }
    throw RecordError("ffmpeg failed to make " + Printable(file_.Target().string()) + ": " +
                      Printable(words));
}

} // namespace recorder
