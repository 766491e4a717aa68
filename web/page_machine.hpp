// The emulated PC the page runs a demo on, and the measure of its store path.
#pragma once

#include "display/pc.hpp"

#include <optional>

namespace web {

struct PageRun
{
    int (*program)() = nullptr;               // the program's main sequence
    bool virtual_clock = false;               // no waiting: as fast as the machine goes
    std::optional<pc::TimeOfDay> time_of_day; // the browser's when empty
    bool xray = false;                        // the X-ray on from the start
};

// Runs the program on a machine of its own, switched on for the run, whose
// pictures go to the page; then lets the beam show what the adapter holds at
// the end. Returns the program's exit code.
int RunInPage(const PageRun& run);

// Milliseconds a plasma frame takes on a machine on the virtual clock, the
// mean over `frames` frames.
double MeasurePlasmaFrameTime(unsigned frames);

} // namespace web
