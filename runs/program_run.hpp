// The demos run in-process on the virtual clock: no sleeping, no window, the
// same pictures every time for the same time of day. The only place the
// recorder builds a machine.
#pragma once

#include "display/pc.hpp"
#include "emulator/screen.hpp"
#include "emulator/stop_request.hpp"

#include <optional>
#include <string_view>

namespace runs {

enum class Program : uint8_t
{
    Starfield,
    Plasma
};

std::optional<Program> ProgramNamed(std::string_view name);
std::string_view NameOf(Program program);

// Runs the program's own entry from power-on to exit with `screen` (kept by
// the caller) as the machine's screen and `time_of_day` as the clock the program reads; console
// text is dropped. Returns the program's exit code. A run asked to end by
// `stop` (kept by the caller) unwinds with emulator::RunStopped.
int RunOnVirtualClock(Program program, emulator::Screen& screen, pc::TimeOfDay time_of_day,
                      const emulator::StopRequest* stop = nullptr);

} // namespace runs
