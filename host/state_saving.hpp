// The front panel's save on the host: the adapter's state at the picture
// shown, as a folder of files (README: "The adapter's state") in the
// current folder, named after the program and the picture. A line on
// standard error says where it went or why it could not be saved; the run
// goes on either way.
#pragma once

#include "emulator/adapter_watch.hpp"

namespace host {

void SaveState(const emulator::AdapterView& view);

} // namespace host
