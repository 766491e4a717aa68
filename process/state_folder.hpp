// The adapter's state at one picture written as a folder of files
// (xray/state_files.hpp makes their bytes): made under a hidden name beside
// the target and renamed into place whole, never over anything. Shared by
// `record NAME.adapter` and the window's save.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "process/pending_output.hpp"

#include <filesystem>

namespace process {

// The files into `folder` (made with xray::StateFileNames), and the
// folder renamed into place.
void CommitStateFolder(PendingFolder& folder, const emulator::AdapterView& view);

// The same into a new folder `target`. Throws ReportedError, with a message
// fit for the user, on any failure; nothing is left behind then.
void WriteStateFolder(const std::filesystem::path& target, const emulator::AdapterView& view);

} // namespace process
