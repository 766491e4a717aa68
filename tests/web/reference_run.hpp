// A demo's run on the native emulator, to hold the page against: a machine
// on the virtual clock whose screen keeps the pictures asked for, as RGBA,
// and the screen the adapter shows once the program has ended; and the
// X-ray of one picture, as the native composer makes it.
#pragma once

#include "display/pc.hpp"
#include "emulator/frame.hpp"
#include "runs/program_run.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace browser_test {

struct ReferenceRun
{
    int exit_code = -1;
    std::map<uint32_t, std::vector<uint8_t>> pictures; // by retrace number
    emulator::Frame final_screen;
    uint32_t first_present = 0; // retrace numbers of the first and last
    uint32_t last_present = 0;  // pictures handed to the screen
    uint64_t presents = 0;
    double length_ms = 0;           // emulated, from power-on to the exit
    double pictures_per_second = 0; // the adapter's refresh rate at the end
};

ReferenceRun RunNatively(runs::Program program, const std::set<uint32_t>& capture,
                         pc::TimeOfDay time_of_day);

// The X-ray of picture `number` of a native run with the X-ray on from the
// start, as RGBA.
std::vector<uint8_t> NativeXray(runs::Program program, uint32_t number, pc::TimeOfDay time_of_day);

} // namespace browser_test
