// A demo run on the virtual clock up to one picture, with the access log
// attached and the adapter's watch on: the X-ray of that picture, and what
// the tests check it against, kept when the run is stopped there.
#pragma once

#include "console/kept_picture.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/bus_observer.hpp"
#include "runs/program_run.hpp"
#include "xray/xray_composer.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace testing_support {

struct XrayCapture
{
    emulator::Frame image;           // the X-ray as composed
    emulator::Frame image_no_stores; // the same with no stores in the strip
    std::vector<xray::StoreDot> dots;
    emulator::Frame picture;
    console::KeptPicture kept; // the picture with the adapter as it stood
    std::array<emulator::DacEntry, 256> dac{};
    emulator::BeamTiming timing;
    emulator::AccessLog log; // every access up to the picture
    size_t frame_begin = 0;  // where in the log the frame's accesses begin
    size_t frame_end = 0;    // and where they end, at the picture
};

// Runs `program` with the DOS clock at `time_of_day` and keeps the X-ray
// of picture `number`, and the picture as the console keeps it. Without `attach_log` the run has
// the watch alone (as the window, the page and record have it), and `log` stays empty.
XrayCapture CaptureXray(runs::Program program, uint64_t number, pc::TimeOfDay time_of_day = {},
                        bool attach_log = true);

} // namespace testing_support
