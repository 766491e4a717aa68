// A recording in one format: a sink for the pictures that, once the run is
// over, finishes its output under the name asked for. Until Finish returns,
// nothing stands under that name; a recording dropped unfinished removes
// whatever it wrote.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "recorder/picture_scaler.hpp"
#include "runs/capture.hpp"

#include <filesystem>
#include <memory>

namespace recorder {

class Recording : public runs::PictureSink
{
  public:
    // On the thread that runs the emulated PC, before the picture is queued
    // for Take on the encoding thread: a recording may thin out or convert
    // pictures there, sharing the work between the two cores. Returns the
    // picture to queue, valid until the next call, or null for none.
    virtual const emulator::Frame* Prepare(const emulator::Frame& picture, bool last_of_mode)
    {
        (void)last_of_mode;
        return &picture;
    }
    virtual void Finish() = 0;
};

// Throws when a recording ends with no picture in it.
void RequireSomePicture(bool any);

// Each format's recording, made before the run so that a folder that is
// missing or cannot be written is told at once. PNG and GIF need their
// libraries at build time; without one, asking for its format throws,
// naming the package to install.
std::unique_ptr<Recording> MakeLastPictureRecording(const std::filesystem::path& target,
                                                    Sizing sizing);
std::unique_ptr<Recording> MakePictureFolderRecording(const std::filesystem::path& target,
                                                      Sizing sizing);
// The adapter's state at the last picture, as `watch` (watching the run)
// shows it.
std::unique_ptr<Recording> MakeAdapterExportRecording(const std::filesystem::path& target,
                                                      const emulator::AdapterWatch& watch);
// `picture_period`: a retrace to the next (runs::PicturePeriodOf).
std::unique_ptr<Recording> MakeGifRecording(const std::filesystem::path& target, Sizing sizing,
                                            emulator::Picoseconds picture_period);

enum class VideoFormat : uint8_t
{
    Mp4,
    WebM
};
std::unique_ptr<Recording> MakeVideoRecording(const std::filesystem::path& target,
                                              VideoFormat format, Sizing sizing);

} // namespace recorder
