/*
 * Holds a single adapter state, replaced by each Prepare or TakeHeld, and writes files only in
 * Finish, from whichever came last.
 */
#include "recorder/adapter_export.hpp"

#include "process/state_folder.hpp"
#include "xray/state_files.hpp"

namespace recorder {

std::unique_ptr<Recording> MakeAdapterExportRecording(const std::filesystem::path& target,
                                                      const emulator::AdapterWatch& watch)
{
    return std::make_unique<AdapterExportRecording>(target, watch);
}

// `watch` is held by reference and must outlive this recording.
AdapterExportRecording::AdapterExportRecording(const std::filesystem::path& target,
                                               const emulator::AdapterWatch& watch)
    : folder_(target, xray::StateFileNames), watch_(watch)
{
}

const emulator::Frame* AdapterExportRecording::Prepare(const emulator::Frame& picture,
                                                       bool last_of_mode)
{
    (void)last_of_mode;
    state_.Take(watch_.View(picture));
    any_ = true;
    // Null makes EncodingThread::Take skip the queue, though it still advances the progress bar.
    return nullptr;
}

void AdapterExportRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)picture;
    (void)last_of_mode;
}

void AdapterExportRecording::TakeHeld(const emulator::AdapterView& view)
{
    // A held state counts as a picture, so Finish has something to write even if Prepare never
    // ran.
    state_.Take(view);
    any_ = true;
}

void AdapterExportRecording::Finish()
{
    RequireSomePicture(any_);
    process::CommitStateFolder(folder_, state_.View());
}

} // namespace recorder
