// The adapter's state at one picture written as a folder of files
// (console/state_files.hpp): made under a hidden name beside `target` and
// renamed into place whole, never over anything. Shared by `record
// NAME.adapter` and the window's save.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "recorder/pending_output.hpp"

#include <filesystem>

namespace recorder {

// The files into `folder` (made with xray::StateFileNames), and the
// folder renamed into place.
void CommitStateFiles(PendingFolder& folder, const emulator::AdapterView& view);

// The same into a new folder `target`. Throws RecordError, with a message fit for the user, on any
// failure; nothing is left behind then.
void WriteStateFolder(const std::filesystem::path& target, const emulator::AdapterView& view);

} // namespace recorder
