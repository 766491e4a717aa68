// The registers that decide the picture, decoded into short lines of text:
// the X-ray draws them beside its panels, the page shows them as text.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <string>
#include <vector>

namespace console::xray {

std::vector<std::string> RegisterLines(const emulator::AdapterView& view);

} // namespace console::xray
