// PNG recordings: the one picture a run ends on (or the last before the
// span's end), or every picture as its own numbered file in a folder with
// an index of frame numbers and emulated times.
#pragma once

#include "process/pending_output.hpp"
#include "recorder/pending_directory.hpp"
#include "recorder/recording.hpp"

#include <string>

namespace recorder {

class LastPictureRecording final : public Recording
{
  public:
    LastPictureRecording(const std::filesystem::path& target, Sizing sizing);
    void Take(const emulator::Frame& picture, bool last_of_mode) override;
    void Finish() override;

  private:
    process::PendingFile file_;
    ScalerForFrames scaler_;
    emulator::Frame last_;
    bool any_ = false;
};

// Every picture in its own numbered file, and the index (IndexFileName), one
// line a picture: file, frame number (retraces since power-on), emulated
// seconds, and whether it was the retrace's picture or the finished one
// before a mode set.
class PictureFolderRecording final : public Recording
{
  public:
    PictureFolderRecording(const std::filesystem::path& target, Sizing sizing);
    void Take(const emulator::Frame& picture, bool last_of_mode) override;
    void Finish() override;

  private:
    PendingDirectory folder_;
    ScalerForFrames scaler_;
    std::string index_;
    unsigned count_ = 0;
};

} // namespace recorder
