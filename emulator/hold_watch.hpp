// The debugger's watch on the bus: it holds the run at the first moment, at
// or after it is armed, that its condition is met. A store or a port write
// that meets it is held just after it took effect; a scan line as the beam
// begins it. The holder (the session) hands control back to its face
// there. A condition holds once: met, it is spent.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "emulator/beam.hpp"
#include "emulator/bus_observer.hpp"
#include "emulator/hold_condition.hpp"

#include <optional>

namespace emulator {

class Bus;

class HoldWatch final : public BusObserver
{
  public:
    class Holder
    {
      public:
        virtual void Hold(const HeldMoment& moment) = 0;

      protected:
        ~Holder() = default;
    };

    HoldWatch(const Vga& vga, const Beam& beam, Bus& bus, Holder& holder)
        : vga_(vga), beam_(beam), bus_(bus), holder_(holder)
    {
    }

    // Arms `condition` from emulated time `from` on (not before the bus's
    // time), in place of any armed; Disarm leaves none.
    void Arm(const HoldCondition& condition, Picoseconds from);
    void Disarm();
    const std::optional<HoldCondition>& Armed() const { return condition_; }
    // Whether picture `number`, as it is handed on, meets the condition;
    // it is spent if so.
    bool TakePicture(uint64_t number);

    void Accessed(Picoseconds time, const Access& access, const pc::SourceSite& site) override;
    void Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value,
                const pc::SourceSite& site) override;
    void PortWritten(uint16_t port, const pc::SourceSite& site) override;
    void MomentReached(Picoseconds now) override;

  private:
    bool Live(Picoseconds time) const { return condition_ && time >= from_; }
    bool MeetsPort(const Access& access) const;
    // Whether a byte of the store reached a plane byte that a row of the
    // frame under way has already fetched.
    bool Behind(uint16_t offset, uint8_t bytes) const;
    // The next moment the beam begins the condition's scan line.
    void ScheduleLine(Picoseconds after);
    void Meet(Picoseconds time, std::string cause);

    const Vga& vga_;
    const Beam& beam_;
    Bus& bus_;
    Holder& holder_;
    std::optional<HoldCondition> condition_;
    Picoseconds from_ = 0;
    bool attribute_data_ = false; // the 3C0 write under way is a data write
};

// The scan line the beam is on at `time`, 0 the frame's first shown.
unsigned BeamLine(const Beam& beam, Picoseconds time);

} // namespace emulator
