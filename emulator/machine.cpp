#include "emulator/machine.hpp"

#include "emulator/host_time_of_day.hpp"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace emulator {

namespace {

constexpr uint32_t VideoWindow = 0xA0000;

void WriteToStandardOutput(std::string_view bytes)
{
    // Failures go unnoticed, as they do on DOS.
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

} // namespace

Machine::Machine(MachineOptions options)
    : screen_(options.screen ? std::move(options.screen) : std::make_unique<Screen>()),
      scan_(screen_->Pictures()), time_of_day_(options.time_of_day),
      console_(std::move(options.console))
{
    if (options.clock == ClockKind::Real) {
        real_clock_.emplace();
    }
    bios_.SetMode(options.initial_mode);
    RestartBeam();
}

// ---- The seam -------------------------------------------------------------

uint8_t Machine::In(uint16_t port)
{
    const bool status_port = vga_.IsInputStatusPort(port);
    uint8_t value = 0;
    if (status_port) {
        value = ReadInputStatus();
    } else {
        Sync();
        value = vga_.In(port);
        now_ += PortAccessTime;
    }
    Log(Access::Kind::In, port, value);
    status_read_last_ = status_port;
    return value;
}

void Machine::Out(uint16_t port, uint8_t value)
{
    Sync();
    vga_.Out(port, value);
    AfterRegisterWrite();
    now_ += PortAccessTime;
    Log(Access::Kind::Out, port, value);
}

void Machine::OutWord(uint16_t port, uint16_t value)
{
    Sync();
    vga_.Out(port, static_cast<uint8_t>(value & 0xFF));
    vga_.Out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
    AfterRegisterWrite();
    now_ += PortAccessTime;
    Log(Access::Kind::OutWord, port, value);
}

void Machine::DisableInterrupts()
{
    interrupts_enabled_ = false;
    Log(Access::Kind::DisableInterrupts, 0, 0);
}

void Machine::EnableInterrupts()
{
    interrupts_enabled_ = true;
    Log(Access::Kind::EnableInterrupts, 0, 0);
}

template <unsigned Bytes>
void Machine::Store(Access::Kind kind, uint16_t offset, uint32_t value, Picoseconds time)
{
    Sync();
    // Low byte first; offsets wrap within the 64 KiB window.
    for (unsigned i = 0; i < Bytes; ++i) {
        const auto address = static_cast<uint16_t>(offset + i);
        vga_.Store(VideoWindow + address, static_cast<uint8_t>(value >> (8 * i)));
    }
    now_ += time;
    Log(kind, offset, value);
}

void Machine::StoreByte(uint16_t offset, uint8_t value)
{
    Store<1>(Access::Kind::StoreByte, offset, value, ByteStoreTime);
}

void Machine::StoreWord(uint16_t offset, uint16_t value)
{
    Store<2>(Access::Kind::StoreWord, offset, value, WordStoreTime);
}

void Machine::StoreDword(uint16_t offset, uint32_t value)
{
    Store<4>(Access::Kind::StoreDword, offset, value, DwordStoreTime);
}

uint8_t Machine::GetVideoMode()
{
    Sync();
    now_ += BiosCallTime;
    Log(Access::Kind::GetVideoMode, 0, bios_.GetMode());
    return bios_.GetMode();
}

void Machine::SetVideoMode(uint8_t mode)
{
    Sync();
    if (scan_ != Screen::Scan::None) {
        ScanWholePicture(vga_, frame_);
        frame_.number = retraces_;
        frame_.time = now_;
        screen_->BeforeModeSet(frame_);
    }
    bios_.SetMode(mode);
    now_ += BiosCallTime;
    // A mode set resets the sequencer: the beam starts a new frame.
    RestartBeam();
    screen_->ModeSet(mode, vga_.IsText());
    Log(Access::Kind::SetVideoMode, mode, 0);
}

void Machine::WriteConsole(const char* text, uint16_t length)
{
    Sync();
    const std::string_view bytes(text, length);
    if (console_) {
        console_(bytes);
    } else {
        WriteToStandardOutput(bytes);
    }
    if (vga_.IsText()) {
        for (const char c : bytes) {
            bios_.Teletype(static_cast<uint8_t>(c));
        }
    }
    Log(Access::Kind::WriteConsole, 0, length);
}

pc::TimeOfDay Machine::ReadTimeOfDay()
{
    return time_of_day_ ? *time_of_day_ : HostTimeOfDay();
}

void Machine::RunUntil(Picoseconds time)
{
    WaitUntil(std::max(time, now_), Pacing::Exact);
}

// ---- The beam -------------------------------------------------------------

uint8_t Machine::ReadInputStatus()
{
    Sync();
    if (real_clock_) {
        // Fallen far behind real time, catch up, but not as far as the next
        // edge: a program polling without pause sees every state of the
        // port, however late the host let us run, so a retrace two lines
        // long is never missed.
        const Picoseconds real = real_clock_->Now();
        if (real - now_ > MaximumLag) {
            const Picoseconds change = epoch_ + NextStatusChange(timing_, now_ - epoch_);
            CatchUpTo(std::min(real, change - 1));
            RunEvents();
        }
    }
    // A program polling the port sees every state of the beam at its first
    // read; further reads see nothing new until the next edge. So a read
    // straight after another that saw what the beam still shows lasts until
    // that edge: on the real clock the machine sleeps instead of spinning.
    // Programs pace themselves by the retrace, so its edges are kept to the
    // moment; the others, like stores, only within the lead.
    if (status_read_last_ && StatusAt(timing_, now_ - epoch_) == last_status_) {
        const Picoseconds change = epoch_ + NextStatusChange(timing_, now_ - epoch_);
        const bool retrace_edge = ((StatusAt(timing_, change - epoch_) ^ last_status_) &
                                   input_status::VerticalRetrace) != 0;
        WaitUntil(change, retrace_edge ? Pacing::Exact : Pacing::WithinLead);
    }
    last_status_ = StatusAt(timing_, now_ - epoch_);
    vga_.OnInputStatusRead();
    now_ += PortAccessTime;
    return last_status_;
}

void Machine::WaitUntil(Picoseconds time, Pacing pacing)
{
    now_ = std::max(now_, time);
    RunEvents();
    if (!real_clock_) {
        return;
    }
    if (pacing == Pacing::WithinLead) {
        KeepPace();
    } else if (real_clock_->Now() < now_) {
        screen_->Idle();
        real_clock_->SleepUntil(now_);
    }
}

void Machine::RunEvents()
{
    while (next_event_ <= now_) {
        if (next_row_ < RowsThisFrame()) {
            ScanGraphicsRow(vga_, layout_, next_row_++, frame_);
        } else if (!retrace_done_ && timing_.retrace_lines > 0) {
            Retrace(next_event_);
            retrace_done_ = true;
        } else {
            ++frame_index_;
            StartFrame();
        }
        ScheduleNextEvent();
    }
}

void Machine::KeepPace()
{
    const Picoseconds real = real_clock_->Now();
    if (real - now_ > MaximumLag) {
        CatchUpTo(real);
        RunEvents();
    } else if (now_ - real > MaximumLead) {
        screen_->Idle();
        real_clock_->SleepUntil(now_);
    }
}

void Machine::CatchUpTo(Picoseconds time)
{
    // Frames missed while the host was busy elsewhere are skipped, not
    // replayed.
    const Picoseconds frame = timing_.Frame();
    if (time - (epoch_ + static_cast<Picoseconds>(frame_index_) * frame) > 2 * frame) {
        frame_index_ = static_cast<uint64_t>((time - epoch_) / frame);
        StartFrame();
        ScheduleNextEvent();
    }
    now_ = std::max(now_, time);
}

void Machine::RestartBeam()
{
    timing_ = vga_.Timing();
    epoch_ = now_;
    frame_index_ = 0;
    StartFrame();
    ScheduleNextEvent();
}

void Machine::AfterRegisterWrite()
{
    if (vga_.Timing() != timing_) {
        RestartBeam();
    }
}

void Machine::StartFrame()
{
    next_row_ = 0;
    retrace_done_ = false;
    frame_is_graphics_ = !vga_.IsText();
    if (frame_is_graphics_) {
        layout_ = LayoutOf(vga_);
        BeginGraphicsFrame(layout_, frame_);
    }
}

unsigned Machine::RowsThisFrame() const
{
    return frame_is_graphics_ && scan_ == Screen::Scan::AsTheBeamShows ? layout_.height : 0;
}

void Machine::ScheduleNextEvent()
{
    const Picoseconds start = epoch_ + static_cast<Picoseconds>(frame_index_) * timing_.Frame();
    if (next_row_ < RowsThisFrame()) {
        next_event_ =
            start + static_cast<Picoseconds>(next_row_ * layout_.lines_per_row) * timing_.line;
    } else if (!retrace_done_ && timing_.retrace_lines > 0) {
        next_event_ = start + static_cast<Picoseconds>(timing_.retrace_start) * timing_.line;
    } else {
        next_event_ = start + timing_.Frame();
    }
}

void Machine::Retrace(Picoseconds time)
{
    if (real_clock_ && real_clock_->Now() < time) {
        screen_->Idle();
        real_clock_->SleepUntil(time);
    }
    ++retraces_;
    if (scan_ == Screen::Scan::None) {
        return;
    }
    if (vga_.IsText()) {
        ScanText(vga_, frame_);
        ScanColours(vga_, frame_);
    } else if (!frame_is_graphics_ || scan_ == Screen::Scan::Settled) {
        // Settled pictures, or graphics switched on mid-frame: every row as
        // video memory holds it now.
        ScanWholePicture(vga_, frame_);
    } else {
        ScanColours(vga_, frame_);
    }
    frame_.number = retraces_;
    frame_.time = time;
    // The finished picture changes places with the last one shown; every row
    // of the next is fetched afresh.
    std::swap(frame_, presented_);
    screen_->Present(presented_);
}

void Machine::Log(Access::Kind kind, uint32_t address, uint32_t value)
{
    status_read_last_ = false;
    if (log_) {
        log_->push_back({kind, address, value, interrupts_enabled_});
    }
}

} // namespace emulator
