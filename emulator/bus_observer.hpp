// Whoever watches the bus: the access log of the tests, the X-ray's watch.
// The bus tells each observer attached to it every access in order, every
// store with the time it began, its size and its value, every port write before it
// takes effect, and each picture once the beam has handed it on. A bus that
// nothing observes takes the short way for its stores.
#pragma once

#include "emulator/access.hpp"
#include "emulator/time.hpp"

#include <cstdint>
#include <vector>

namespace emulator {

class BusObserver
{
  public:
    virtual ~BusObserver() = default;
    virtual void Accessed(const Access& access) { (void)access; }
    // `value`: the store's bytes, low byte first.
    virtual void Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value)
    {
        (void)time;
        (void)offset;
        (void)bytes;
        (void)value;
    }
    virtual void PortWritten(uint16_t port) { (void)port; }
    virtual void PictureHandedOn() {}
};

// A recording of what a program asked of the machine, in order, with the
// interrupt flag as it stood at each access. Tests read it.
class AccessLog final : public BusObserver
{
  public:
    void Accessed(const Access& access) override { accesses.push_back(access); }
    std::vector<Access> accesses;
};

} // namespace emulator
