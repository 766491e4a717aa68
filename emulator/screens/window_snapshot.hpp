// A debugging and test aid of the emulated PC, not of the programs: when
// EMULATOR_SNAPSHOT_FRAME names a frame (1 = the first graphics picture the
// window shows) and EMULATOR_SNAPSHOT_FILE a path, the window screen writes
// that picture, exactly as the adapter handed it over, to the file as a
// binary PPM once it is on the display, and then stops the whole process
// (SIGSTOP). Whoever watches the process can then look at the window and
// compare, and resumes it with SIGCONT. Without both variables nothing
// happens.
#pragma once

#include "emulator/frame.hpp"

#include <cstdint>
#include <string>

namespace emulator::window {

class Snapshot
{
  public:
    // Reads the two variables.
    Snapshot();

    // Whether `shown` (counted from 1) is the frame asked for.
    bool Wanted(uint64_t shown) const { return frame_ != 0 && shown == frame_; }

    // Writes the picture and stops the process until it is continued.
    void TakeAndStop(const Frame& frame) const;

  private:
    uint64_t frame_ = 0;
    std::string path_;
};

// The picture as a binary PPM: the pixels through the 256 colours.
bool WritePpm(const Frame& frame, const std::string& path);

} // namespace emulator::window
