// The pictures a person can go back through while the machine is paused:
// the last StepsBack pictures before the newest, and the newest, kept in a
// ring whose buffers are reused, so that keeping costs a copy a picture and
// no allocation once the ring is full.
#pragma once

#include "console/kept_picture.hpp"

#include <cstddef>
#include <vector>

namespace console {

class PictureHistory
{
  public:
    // One second of pictures at the 70 Hz of the 256-colour modes.
    static constexpr size_t StepsBack = 70;

    // The newest picture, alone or with the adapter's inside; the shown one
    // becomes the newest again.
    void Keep(const emulator::Frame& frame);
    void Keep(const emulator::AdapterView& view);

    // The picture shown: the newest, or one gone back to. Only after a Keep.
    const KeptPicture& Shown() const;

    // One picture back or on again; false (nothing changes) where none is kept.
    bool Back();
    bool Forward();
    size_t StepsFromNewest() const { return back_; }

    size_t MemoryBytes() const;

  private:
    KeptPicture& Next();

    std::vector<KeptPicture> ring_;
    size_t newest_ = 0;
    size_t back_ = 0; // pictures the shown one is before the newest
};

} // namespace console
