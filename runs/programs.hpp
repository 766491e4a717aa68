// The programs the emulated PC runs, and what follows from each: its name as
// users type it, its entry, how many frames it draws (its own frame limit),
// the mode it shows and so the length of one picture there (the beam's
// timing in that mode), and how long a whole run lasts (measured by a run).
// Every outlet, tool and test lists and chooses programs here.
#pragma once

#include "display/pc.hpp"
#include "emulator/time.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace runs {

enum class Program : uint8_t
{
    Starfield,
    Plasma
};

inline constexpr std::array Programs{Program::Starfield, Program::Plasma};

// "starfield" or "plasma", as a user names them; nothing for any other name.
std::optional<Program> ProgramNamed(std::string_view name);
// The name is a literal: a NUL follows it, for callers that need one.
std::string_view NameOf(Program program);

// The program's own entry, as its main hands it to the machine.
using Entry = int (*)();
Entry EntryOf(Program program);

// The frames the program draws before it ends: its frame counter's last
// value, plus one.
unsigned FramesOf(Program program);

// Whether what the program shows depends on the time of day it reads (the
// starfield's stars are scattered from it).
bool ReadsTimeOfDay(Program program);

// The BIOS mode the program shows its pictures in.
uint8_t ModeOf(Program program);

// The length of one picture, a retrace to the next: the beam's frame in the
// program's mode, with the registers the BIOS programs for it.
emulator::Picoseconds PicturePeriodOf(Program program);

} // namespace runs
