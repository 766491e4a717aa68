#include "emulator/bus.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace emulator {

namespace {
constexpr Picoseconds NoLimit = std::numeric_limits<Picoseconds>::max();
} // namespace

uint8_t Bus::In(uint16_t port, const pc::SourceSite& site)
{
    if (parts_.vga.IsInputStatusPort(port)) {
        const uint8_t status = ReadInputStatus();
        EndAccess(Access::Kind::In, port, status, PortAccessTime, site, true);
        return status;
    }
    Sync();
    const uint8_t value = parts_.vga.In(port);
    now_ += PortAccessTime;
    EndAccess(Access::Kind::In, port, value, PortAccessTime, site);
    return value;
}

void Bus::Out(uint16_t port, uint8_t value, const pc::SourceSite& site)
{
    Sync();
    for (BusObserver* observer : observers_) {
        observer->PortWritten(port, site);
    }
    parts_.vga.Out(port, value);
    parts_.beam.AfterRegisterWrite(now_);
    now_ += PortAccessTime;
    EndAccess(Access::Kind::Out, port, value, PortAccessTime, site);
}

void Bus::OutWord(uint16_t port, uint16_t value, const pc::SourceSite& site)
{
    Sync();
    const auto next_port = static_cast<uint16_t>(port + 1);
    for (BusObserver* observer : observers_) {
        observer->PortWritten(port, site);
        observer->PortWritten(next_port, site);
    }
    parts_.vga.Out(port, static_cast<uint8_t>(value & 0xFF));
    parts_.vga.Out(next_port, static_cast<uint8_t>(value >> 8));
    parts_.beam.AfterRegisterWrite(now_);
    now_ += PortAccessTime;
    EndAccess(Access::Kind::OutWord, port, value, PortAccessTime, site);
}

void Bus::DisableInterrupts()
{
    interrupts_enabled_ = false;
    EndAccess(Access::Kind::DisableInterrupts, 0, 0);
}

void Bus::EnableInterrupts()
{
    interrupts_enabled_ = true;
    EndAccess(Access::Kind::EnableInterrupts, 0, 0);
}

uint8_t Bus::GetVideoMode()
{
    Sync();
    now_ += BiosCallTime;
    const uint8_t mode = parts_.bios.GetMode();
    EndAccess(Access::Kind::GetVideoMode, 0, mode, BiosCallTime);
    return mode;
}

void Bus::SetVideoMode(uint8_t mode)
{
    Sync();
    parts_.beam.BeforeModeSet(now_);
    parts_.bios.SetMode(mode);
    now_ += BiosCallTime;
    // A mode set resets the sequencer: the beam starts a new frame.
    parts_.beam.Restart(now_);
    parts_.screen.ModeSet(mode, parts_.vga.IsText());
    EndAccess(Access::Kind::SetVideoMode, mode, 0);
}

void Bus::WriteConsole(const char* text, uint16_t length)
{
    Sync();
    const std::string_view bytes(text, length);
    parts_.host.WriteConsole(bytes);
    // In a text mode DOS puts the text on the screen through the BIOS too.
    if (parts_.vga.IsText()) {
        for (const char c : bytes) {
            parts_.bios.Teletype(static_cast<uint8_t>(c));
        }
    }
    EndAccess(Access::Kind::WriteConsole, 0, length);
}

pc::TimeOfDay Bus::ReadTimeOfDay()
{
    const pc::TimeOfDay time_of_day = parts_.host.TimeOfDay();
    // The pictures from here on say what the program read.
    parts_.beam.TimeOfDayRead(time_of_day);
    return time_of_day;
}

void Bus::RunUntil(Picoseconds time)
{
    WaitUntil(std::max(time, now_), Pacing::ToTheMoment);
}

uint8_t Bus::ReadInputStatus()
{
    Beam& beam = parts_.beam;
    Sync();
    // Fallen far behind real time, catch up, but not as far as the next
    // edge: a program polling without pause sees every state of the port,
    // however late the host let us run, so a retrace two lines long is never
    // missed.
    CatchUp(beam.NextStatusChange(now_) - 1);
    // A program polling the port sees every state of the beam at its first
    // read; further reads see nothing new until the next edge. So a read
    // straight after another that saw what the beam still shows lasts until
    // that edge, and on the real clock the machine sleeps instead of
    // spinning. Retrace edges are kept to the moment: the programs pace
    // themselves by them. The others, like stores, only within the lead.
    if (status_read_last_ && beam.StatusAt(now_) == last_status_) {
        const Picoseconds change = beam.NextStatusChange(now_);
        WaitUntil(change, beam.IsRetraceEdge(change) ? Pacing::ToTheMoment : Pacing::WithinLead);
    }
    last_status_ = beam.ReadInputStatus(now_);
    now_ += PortAccessTime;
    return last_status_;
}

void Bus::WaitUntil(Picoseconds time, Pacing pacing)
{
    // A moment asked for within the wait is reached in it, at its time.
    while (moment_ <= time && moment_ > now_) {
        now_ = moment_;
        RunBeamTo(now_);
        Hold(now_, Pacing::ToTheMoment);
        ReachMoment();
    }
    now_ = std::max(now_, time);
    RunBeamTo(now_);
    if (pacing == Pacing::WithinLead) {
        KeepPace();
    } else {
        Hold(now_, pacing);
    }
}

void Bus::ReachMoment()
{
    moment_ = NoMoment;
    if (moment_observer_ != nullptr) {
        moment_observer_->MomentReached(now_);
    }
}

void Bus::RunBeamTo(Picoseconds time)
{
    while (parts_.beam.RunTo(time)) {
        Hold(parts_.beam.NextEvent(), Pacing::ToTheMoment);
        parts_.beam.HandOnPicture();
        for (BusObserver* observer : observers_) {
            observer->PictureHandedOn();
        }
    }
}

void Bus::KeepPace()
{
    const Picoseconds before = now_;
    CatchUp(NoLimit);
    if (now_ == before) {
        Hold(now_, Pacing::WithinLead);
    }
}

void Bus::CatchUp(Picoseconds limit)
{
    const Picoseconds time = parts_.pacer.CatchUp(now_, limit);
    if (time > now_) {
        parts_.beam.SkipMissedFrames(time);
        now_ = time;
        RunBeamTo(now_);
    }
}

void Bus::StoreTheWholeWay(Access::Kind kind, uint16_t offset, uint32_t value, Picoseconds time,
                           unsigned bytes, const char* file, const char* function, uint32_t line)
{
    const pc::SourceSite site{file, function, line};
    Sync();
    const Picoseconds began = now_;
    parts_.vga.StoreAtA0000(offset, value, bytes);
    now_ += time;
    EndAccess(kind, offset, value, time, site);
    for (BusObserver* observer : observers_) {
        observer->Stored(began, offset, static_cast<uint8_t>(bytes), value, site);
    }
}

void Bus::EndAccess(Access::Kind kind, uint32_t address, uint32_t value, Picoseconds took,
                    const pc::SourceSite& site, bool status_read)
{
    status_read_last_ = status_read;
    for (BusObserver* observer : observers_) {
        observer->Accessed(now_ - took, {kind, address, value, interrupts_enabled_}, site);
    }
}

void Bus::Attach(BusObserver& observer)
{
    if (std::find(observers_.begin(), observers_.end(), &observer) != observers_.end()) {
        return;
    }
    const bool last_kept = last_ != nullptr && !observers_.empty() && observers_.back() == last_;
    observers_.insert(last_kept ? observers_.end() - 1 : observers_.end(), &observer);
}

void Bus::AttachLast(BusObserver& observer)
{
    std::erase(observers_, &observer);
    observers_.push_back(&observer);
    last_ = &observer;
}

void Bus::Detach(BusObserver& observer)
{
    std::erase(observers_, &observer);
    if (last_ == &observer) {
        last_ = nullptr;
    }
    if (moment_observer_ == &observer) {
        moment_observer_ = nullptr;
        moment_ = NoMoment;
    }
}

} // namespace emulator
