// A timedemo: a whole run of a program on the virtual clock with the DOS
// clock fixed, so that the same program shows the same pictures every time.
// The digests of chosen pictures pin the run; the benchmark times it.
#pragma once

#include "runs/program_run.hpp"

#include <cstddef>
#include <cstdint>
#include <map>

namespace timedemo {

struct Run
{
    int exit_code = -1;
    size_t pictures = 0;                  // graphics pictures shown
    uint64_t last_number = 0;             // the last of them, counted in retraces
    std::map<uint64_t, uint64_t> digests; // by picture number
};

// Runs the program from start to exit; keeps the digest of every graphics
// picture the adapter showed.
Run RunProgram(runs::Program program);

// Pinned: pictures a run shows, a picture in the middle and the last.
struct Expected
{
    size_t pictures;
    uint64_t middle_number;
    uint64_t middle_digest;
    uint64_t last_number;
    uint64_t last_digest;
};

// The time of day every timedemo runs at: it seeds the starfield.
constexpr uint8_t Hour = 12, Minute = 34, Second = 56, Hundredths = 78;

constexpr Expected StarfieldExpected = {901, 450, 0x20d41d57015bada2, 901, 0x694483dbc559d003};
constexpr Expected PlasmaExpected = {1620, 800, 0xbe4a6a8f6b9212d9, 1620, 0x365ddc9e1a107839};

} // namespace timedemo
