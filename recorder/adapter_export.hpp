// `record PROGRAM NAME.adapter`: the adapter's state at the last picture
// recorded, as a folder of files (README: "The adapter's state").
#pragma once

#include "console/kept_picture.hpp"
#include "emulator/adapter_watch.hpp"
#include "process/pending_output.hpp"
#include "recorder/recording.hpp"

#include <filesystem>

namespace recorder {

class AdapterExportRecording final : public Recording
{
  public:
    // `watch` watches the run.
    AdapterExportRecording(const std::filesystem::path& target,
                           const emulator::AdapterWatch& watch);
    // Keeps the state at each picture, on the thread that runs the PC,
    // while the adapter stands as it was when the picture was handed on;
    // nothing goes on to the encoding thread.
    const emulator::Frame* Prepare(const emulator::Frame& picture, bool last_of_mode) override;
    void Take(const emulator::Frame& picture, bool last_of_mode) override;
    // The state where the run was held (`view` held), in place of any
    // picture's: on the same thread.
    void TakeHeld(const emulator::AdapterView& view);
    void Finish() override;

  private:
    process::PendingFolder folder_;
    const emulator::AdapterWatch& watch_;
    console::KeptPicture state_;
    bool any_ = false;
};

} // namespace recorder
