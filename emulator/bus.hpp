// The bus: every call of the seam reaches the adapter, the BIOS or the host
// through here, and is charged the time it took on the original machine.
// Before each access the beam catches up with emulated time and the pacer
// keeps that time in step with the world outside: the bus is the one owner
// of emulated time, and the one caller of the pacer. Observers attached to
// it (an access log, the X-ray's watch) are told of every access.
#pragma once

#include "display/pc.hpp"
#include "emulator/beam.hpp"
#include "emulator/bios_video.hpp"
#include "emulator/bus_observer.hpp"
#include "emulator/host.hpp"
#include "emulator/pacer.hpp"
#include "emulator/screen.hpp"
#include "emulator/vga.hpp"

#include <cstdint>
#include <limits>
#include <vector>

namespace emulator {

// What accesses cost on the original machine: an 8.33 MHz bus to the adapter,
// 8 cycles for a byte and 16 for a word; a doubleword is two words.
constexpr Picoseconds PortAccessTime = Microseconds(1);
constexpr Picoseconds ByteStoreTime = Nanoseconds(960);
constexpr Picoseconds WordStoreTime = Nanoseconds(1920);
constexpr Picoseconds DwordStoreTime = Nanoseconds(3840);
constexpr Picoseconds BiosCallTime = Microseconds(10);

struct BusParts
{
    Vga& vga;
    BiosVideo& bios;
    Beam& beam;
    Pacer& pacer;
    Screen& screen;
    Host& host;
};

class Bus
{
  public:
    explicit Bus(BusParts parts) : parts_(parts) {}
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // `site`: where in the program the access was made, for the observers.
    uint8_t In(uint16_t port, const pc::SourceSite& site = {});
    void Out(uint16_t port, uint8_t value, const pc::SourceSite& site = {});
    void OutWord(uint16_t port, uint16_t value, const pc::SourceSite& site = {});
    void DisableInterrupts();
    void EnableInterrupts();
    // Every store of a program comes here, so these are inlined into the seam.
    void StoreByte(uint16_t offset, uint8_t value, pc::SourceSite site = {})
    {
        Store<1>(Access::Kind::StoreByte, offset, value, ByteStoreTime, site);
    }
    void StoreWord(uint16_t offset, uint16_t value, pc::SourceSite site = {})
    {
        Store<2>(Access::Kind::StoreWord, offset, value, WordStoreTime, site);
    }
    void StoreDword(uint16_t offset, uint32_t value, pc::SourceSite site = {})
    {
        Store<4>(Access::Kind::StoreDword, offset, value, DwordStoreTime, site);
    }
    uint8_t GetVideoMode();
    void SetVideoMode(uint8_t mode);
    void WriteConsole(const char* text, uint16_t length);
    pc::TimeOfDay ReadTimeOfDay();

    // Lets the beam run on to `time` with no program access.
    void RunUntil(Picoseconds time);

    Picoseconds Now() const { return now_; }
    bool InterruptsEnabled() const { return interrupts_enabled_; }
    // An observer is told of every access from here on, until detached;
    // one attached as a picture is handed on sees the next frame whole.
    void Attach(BusObserver& observer);
    // The same for the one observer that may hold the run there: it hears
    // of each access after every other has.
    void AttachLast(BusObserver& observer);
    void Detach(BusObserver& observer);
    // Tells `observer`, attached, once emulated time reaches `time`: before
    // the first access at or after it, or in the middle of a wait that
    // passes it. One moment at a time; a new one replaces the last.
    void SetMoment(Picoseconds time, BusObserver& observer)
    {
        moment_ = time;
        moment_observer_ = &observer;
    }
    void ClearMoment() { moment_ = NoMoment; }

  private:
    // Before every access: the beam events due by now, and the pace.
    void Sync()
    {
        if (now_ >= parts_.beam.NextEvent()) {
            RunBeamTo(now_);
            KeepPace();
        }
        if (now_ >= moment_) [[unlikely]] {
            ReachMoment();
        }
    }
    void ReachMoment();
    // The beam's events due by `time`; each picture goes out when the
    // retrace really starts, not when the program's stores, running a
    // little ahead, reach it.
    void RunBeamTo(Picoseconds time);
    // Every wait for real time.
    void Hold(Picoseconds time, Pacing pacing) { parts_.pacer.Hold(time, pacing); }
    // Offsets wrap within the 64 KiB window at A0000h. Most stores find no
    // beam event due, nothing observing and plain writes: those take the
    // short way, which calls nothing, the others the whole way; only the
    // whole way reads the store's source site, passed on as its parts so
    // that the short way never puts it in memory.
    template <unsigned Bytes>
    void Store(Access::Kind kind, uint16_t offset, uint32_t value, Picoseconds time,
               pc::SourceSite site)
    {
        if (now_ < parts_.beam.NextEvent() && observers_.empty() &&
            parts_.vga.StorePlainAtA0000<Bytes>(offset, value)) [[likely]] {
            now_ += time;
            status_read_last_ = false;
            return;
        }
        StoreTheWholeWay(kind, offset, value, time, Bytes, site.file, site.function, site.line);
    }
    [[gnu::noinline]] void StoreTheWholeWay(Access::Kind kind, uint16_t offset, uint32_t value,
                                            Picoseconds time, unsigned bytes, const char* file,
                                            const char* function, uint32_t line);
    // Catches up when far behind, else holds while emulated time runs too
    // far ahead of real time.
    void KeepPace();
    void CatchUp(Picoseconds limit);
    void WaitUntil(Picoseconds time, Pacing pacing);
    uint8_t ReadInputStatus();
    // Every access ends here, `took` after it began: the observers get it,
    // and unless it read Input Status 1 it ends a run of status reads.
    void EndAccess(Access::Kind kind, uint32_t address, uint32_t value, Picoseconds took = 0,
                   const pc::SourceSite& site = {}, bool status_read = false);

    BusParts parts_;
    Picoseconds now_ = 0;
    bool interrupts_enabled_ = true;
    bool status_read_last_ = false; // the last access read Input Status 1
    uint8_t last_status_ = 0;       // and saw this
    std::vector<BusObserver*> observers_;
    BusObserver* last_ = nullptr; // attached last, kept last
    static constexpr Picoseconds NoMoment = std::numeric_limits<Picoseconds>::max();
    Picoseconds moment_ = NoMoment;
    BusObserver* moment_observer_ = nullptr;
};

} // namespace emulator
