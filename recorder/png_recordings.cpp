/*
 * Keeps pictures as PNG in two ways. One recording holds on to the newest picture and encodes it
 * only in Finish; the other encodes each picture as it is taken and gathers index lines in memory,
 * written out in Finish. Both refuse to finish without a picture, and both commit their output as
 * the last step, so an exception before that leaves it uncommitted.
 */
#include "recorder/png_recordings.hpp"

#include "recorder/png_file.hpp"
#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

namespace recorder {

std::unique_ptr<Recording> MakeLastPictureRecording(const std::filesystem::path& target,
                                                    Sizing sizing)
{
    return std::make_unique<LastPictureRecording>(target, sizing);
}

std::unique_ptr<Recording> MakePictureFolderRecording(const std::filesystem::path& target,
                                                      Sizing sizing)
{
    return std::make_unique<PictureFolderRecording>(target, sizing);
}

LastPictureRecording::LastPictureRecording(const std::filesystem::path& target, Sizing sizing)
    : file_(target), scaler_(sizing)
{
}

void LastPictureRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)last_of_mode;
    // Each picture overwrites the one before, so only the final one costs any scaling and
    // compression.
    last_ = picture;
    any_ = true;
}

void LastPictureRecording::Finish()
{
    // Checked first, so that a frame never filled is neither scaled nor written.
    RequireSomePicture(any_);
    WritePng(last_, scaler_.For(last_), file_.Stream(), Printable(file_.Target().string()));
    file_.Commit();
}

PictureFolderRecording::PictureFolderRecording(const std::filesystem::path& target, Sizing sizing)
    : folder_(target), scaler_(sizing)
{
    index_ = "file\tframe\tseconds\tpicture\n";
}

void PictureFolderRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    std::string name;
    const std::filesystem::path path = folder_.NextPicture(name);
    ++count_;
    const std::string shown = Printable((folder_.Target() / name).string());
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) {
        ThrowSystemError("cannot write " + shown);
    }
    // The stream is a bare FILE pointer, so it has to be closed here before the exception goes on.
    try {
        WritePng(picture, scaler_.For(picture), stream, shown);
    } catch (...) {
        std::fclose(stream);
        throw;
    }
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here first.
    if (std::fclose(stream) != 0) {
        ThrowSystemError("cannot write " + shown);
    }
    char line[96];
    // Emulated time is in picoseconds: 1500000000000 is written as 1.500000000 seconds.
    std::snprintf(line, sizeof line, "%s\t%" PRIu64 "\t%.9f\t%s\n", name.c_str(), picture.number,
                  static_cast<double>(picture.time) / 1e12,
                  last_of_mode ? "before-mode-set" : "retrace");
    index_ += line;
}

void PictureFolderRecording::Finish()
{
    RequireSomePicture(count_ > 0);
    const std::filesystem::path path = folder_.Index();
    const std::string shown = Printable((folder_.Target() / IndexFileName).string());
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) {
        ThrowSystemError("cannot write " + shown);
    }
    const bool written = std::fwrite(index_.data(), 1, index_.size(), stream) == index_.size();
    // fclose may change errno, so the reason for a failed write is kept and put back before the
    // error is thrown.
    const int saved = errno;
    if (std::fclose(stream) != 0 || !written) {
        errno = written ? errno : saved;
        ThrowSystemError("cannot write " + shown);
    }
    // Reached only once the index is written and closed.
    folder_.Commit();
}

} // namespace recorder
