// Whoever watches the bus: the access log of the tests, the X-ray's watch.
// The bus tells each observer attached to it every access in order, every
// store with the time it began, its size and its value, every port write before it
// takes effect, each with where in the program it was made, and each picture
// once the beam has handed it on. A bus that nothing observes takes the short
// way for its stores.
#pragma once

#include "display/pc.hpp"
#include "emulator/access.hpp"
#include "emulator/time.hpp"

#include <cstdint>
#include <vector>

namespace emulator {

// Each access comes with where in the program it was made (`site`: empty
// where the seam's call has none, as for the BIOS and the interrupt flag).
class BusObserver
{
  public:
    virtual ~BusObserver() = default;
    // `time`: when the access began.
    virtual void Accessed(Picoseconds time, const Access& access, const pc::SourceSite& site)
    {
        (void)time;
        (void)access;
        (void)site;
    }
    // `value`: the store's bytes, low byte first.
    virtual void Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value,
                        const pc::SourceSite& site)
    {
        (void)time;
        (void)offset;
        (void)bytes;
        (void)value;
        (void)site;
    }
    virtual void PortWritten(uint16_t port, const pc::SourceSite& site)
    {
        (void)port;
        (void)site;
    }
    virtual void PictureHandedOn() {}
    // The moment the observer asked the bus for (Bus::SetMoment) has come:
    // the beam has run to `now`, and no access has been made at it yet.
    virtual void MomentReached(Picoseconds now) { (void)now; }
};

// A recording of what a program asked of the machine, in order, with the
// interrupt flag as it stood at each access. Tests read it.
class AccessLog final : public BusObserver
{
  public:
    void Accessed(Picoseconds time, const Access& access, const pc::SourceSite& site) override
    {
        (void)time;
        (void)site;
        accesses.push_back(access);
    }
    std::vector<Access> accesses;
};

} // namespace emulator
