// The emulated PC behind the seam: the VGA adapter, the video BIOS, the DOS
// console and the time of day, on a clock that is either real (the programs:
// it paces them as the adapter did) or virtual (tests and recording: no
// sleeping, the same result every run).
//
// Time advances by what each access cost on the original machine. The beam
// runs on that time: rows of the picture are fetched from video memory as
// the beam reaches them, and at the start of every vertical retrace the
// finished picture goes to the screen.
#pragma once

#include "display/pc.hpp"
#include "emulator/access_log.hpp"
#include "emulator/bios_video.hpp"
#include "emulator/frame.hpp"
#include "emulator/real_clock.hpp"
#include "emulator/screen.hpp"
#include "emulator/vga.hpp"
#include "emulator/vga_scanout.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace emulator {

// What accesses cost on the original machine: an 8.33 MHz bus to the adapter,
// 8 cycles for a byte and 16 for a word; a doubleword is two words.
constexpr Picoseconds PortAccessTime = Microseconds(1);
constexpr Picoseconds ByteStoreTime = Nanoseconds(960);
constexpr Picoseconds WordStoreTime = Nanoseconds(1920);
constexpr Picoseconds DwordStoreTime = Nanoseconds(3840);
constexpr Picoseconds BiosCallTime = Microseconds(10);

// How far stores may run ahead of real time before the machine sleeps.
constexpr Picoseconds MaximumLead = Milliseconds(10);

// How far emulated time may fall behind real time (while a screen draws, or
// the host is busy) before it jumps forward. Within it the machine runs
// without sleeping until it has caught up, so no time is lost.
constexpr Picoseconds MaximumLag = Milliseconds(20);

enum class ClockKind : uint8_t
{
    Virtual,
    Real
};

struct MachineOptions
{
    ClockKind clock = ClockKind::Virtual;
    std::unique_ptr<Screen> screen;                // nothing shown when empty
    std::optional<pc::TimeOfDay> time_of_day;      // the host's when empty
    std::function<void(std::string_view)> console; // standard output when empty
    uint8_t initial_mode = 0x03;
};

class Machine
{
  public:
    explicit Machine(MachineOptions options = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The seam.
    uint8_t In(uint16_t port);
    void Out(uint16_t port, uint8_t value);
    void OutWord(uint16_t port, uint16_t value);
    void DisableInterrupts();
    void EnableInterrupts();
    void StoreByte(uint16_t offset, uint8_t value);
    void StoreWord(uint16_t offset, uint16_t value);
    void StoreDword(uint16_t offset, uint32_t value);
    uint8_t GetVideoMode();
    void SetVideoMode(uint8_t mode);
    void WriteConsole(const char* text, uint16_t length);
    pc::TimeOfDay ReadTimeOfDay();

    // Lets the beam run on to `time` with no program access.
    void RunUntil(Picoseconds time);

    // For tests and tools.
    Vga& Adapter() { return vga_; }
    const BiosVideo& Bios() const { return bios_; }
    Picoseconds Now() const { return now_; }
    bool InterruptsEnabled() const { return interrupts_enabled_; }
    const BeamTiming& Timing() const { return timing_; }
    Picoseconds BeamEpoch() const { return epoch_; }
    const Frame& LastFrame() const { return presented_; }
    uint64_t FramesPresented() const { return presented_.number; }
    void Record(AccessLog* log) { log_ = log; }

  private:
    // Handles every beam event due by now, before an access goes ahead.
    void Sync()
    {
        if (now_ >= next_event_) {
            RunEvents();
            if (real_clock_) {
                KeepPace();
            }
        }
    }
    template <unsigned Bytes>
    void Store(Access::Kind kind, uint16_t offset, uint32_t value, Picoseconds time);
    void RunEvents();
    void KeepPace();
    void CatchUpTo(Picoseconds time);
    // How closely a wait keeps to real time: to the moment, or only within
    // MaximumLead, as stores do.
    enum class Pacing : uint8_t
    {
        Exact,
        WithinLead
    };
    void WaitUntil(Picoseconds time, Pacing pacing);
    void RestartBeam();
    void StartFrame();
    void ScheduleNextEvent();
    unsigned RowsThisFrame() const;
    void Retrace(Picoseconds time);
    void AfterRegisterWrite();
    uint8_t ReadInputStatus();
    void Log(Access::Kind kind, uint32_t address, uint32_t value);

    Vga vga_;
    BiosVideo bios_{vga_};
    std::unique_ptr<Screen> screen_;
    const Screen::Scan scan_;
    std::optional<RealClock> real_clock_;
    std::optional<pc::TimeOfDay> time_of_day_;
    std::function<void(std::string_view)> console_;
    AccessLog* log_ = nullptr;
    bool interrupts_enabled_ = true;
    bool status_read_last_ = false; // the last access read Input Status 1
    uint8_t last_status_ = 0;       // and saw this

    Picoseconds now_ = 0;
    BeamTiming timing_;
    Picoseconds epoch_ = 0;    // start of the first frame at this timing
    uint64_t frame_index_ = 0; // frames since the epoch
    Picoseconds next_event_ = 0;
    GraphicsLayout layout_;
    bool frame_is_graphics_ = false;
    unsigned next_row_ = 0;
    bool retrace_done_ = false;
    uint64_t retraces_ = 0;
    Frame frame_;     // being scanned
    Frame presented_; // last handed to the screen
};

} // namespace emulator
