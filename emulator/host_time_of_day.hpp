// The host's local time of day, as DOS would report it to a program.
#pragma once

#include "display/pc.hpp"

namespace emulator {

pc::TimeOfDay HostTimeOfDay();

} // namespace emulator
