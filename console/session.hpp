// A session owns one run of a program: the machine it runs on, installed
// behind the seam while the program runs, the program itself on a stack of
// its own, and the observer that watches the adapter's inside. A face runs
// it in a plain loop:
//
//     while (session.RunToNextEvent() != Session::Event::Ended) { ... }
//
// Each call resumes the program until the machine has an event for the
// face: a picture handed on (already given to the screen), or a wait for
// real time on a paced run (the face waits, taking input meanwhile), or a
// hold where a condition armed with HoldAt is met (the face shows the
// moment: the picture half drawn, the adapter as it stands). The
// screen's calls are made here, on the face's stack, never inside a store
// or a port read. A stop is a session not resumed: a stop asked from
// outside ends the run at its next event, and the program's stack is let go
// with the session.
#pragma once

#include "console/program_fiber.hpp"
#include "console/real_time_pacer.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/hold_watch.hpp"
#include "emulator/host.hpp"
#include "emulator/machine.hpp"
#include "emulator/screen.hpp"
#include "emulator/stop_request.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace console {

// The program's own entry, as its main hands it to the machine.
using Entry = int (*)();

class Session final : private emulator::Screen,
                      private WaitTaker,
                      private emulator::HoldWatch::Holder
{
  public:
    struct Parts
    {
        Entry program = nullptr;
        emulator::Screen* screen = nullptr; // none: pictures made, shown nowhere
        RealTimePacer* clock = nullptr;     // none: the virtual clock
        emulator::Host* host = nullptr;     // none: no console, midnight
        const emulator::StopRequest* stop = nullptr;
        // Watches the whole run from power-on, where given.
        emulator::AdapterWatch* watch = nullptr;
        uint8_t initial_mode = 0x03;
        // Once the program has returned, the beam finishes the frame under
        // way and one more, so that the last picture handed to the screen
        // shows video memory as the program left it.
        bool show_what_is_left = false;
    };

    enum class Event : uint8_t
    {
        Picture, // the screen has been handed a picture
        Wait,    // the machine waits for real time WakeAt() on the clock
        Held,    // a condition was met: Held() says where
        Ended    // the program returned, or the run was stopped
    };

    explicit Session(const Parts& parts);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Event RunToNextEvent();

    // After Event::Wait: the moment of the clock's real time to wait for.
    emulator::Picoseconds WakeAt() const { return wake_at_; }

    // Once ended: the program's exit code, or the status the stop asked for.
    int Status() const { return status_; }
    bool Ended() const { return ended_; }
    // Emulated time from power-on to the program's return.
    emulator::Picoseconds ReturnedAt() const { return returned_at_; }

    emulator::Machine& Machine() { return *machine_; }

    // Holds the run at the first moment, at or after emulated time `from`
    // and the run's position, that `condition` is met; once met it is
    // spent. Replaces any condition armed; HoldNowhere leaves none.
    void HoldAt(const emulator::HoldCondition& condition, emulator::Picoseconds from = 0);
    void HoldNowhere();
    const std::optional<emulator::HoldCondition>& Armed() const { return hold_watch_->Armed(); }

    // After Event::Held: the moment, and the picture as the monitor showed
    // it then (half drawn inside a frame).
    const emulator::HeldMoment& Held() const { return held_; }
    // How many holds the run has come to.
    unsigned HoldsMet() const { return holds_met_; }
    const emulator::Frame& HeldPicture() const { return held_picture_; }
    // The adapter's view at the moment held, from the watch attached (the
    // given one, else the screen's); none where nothing watches.
    std::optional<emulator::AdapterView> HeldView() const;

  private:
    // The machine's screen and the clock's waits: each hands control back
    // to the face with the call to make there.
    void Present(const emulator::Frame& frame) override;
    void ModeSet(uint8_t mode, bool text) override;
    void BeforeModeSet(const emulator::Frame& settled) override;
    Scan Pictures() const override { return screen_->Pictures(); }
    emulator::AdapterWatch* WantedWatch() override { return nullptr; }
    void TakeWait(emulator::Picoseconds moment) override;
    void Hold(const emulator::HeldMoment& moment) override;

    enum class Pending : uint8_t
    {
        None,
        Present,
        ModeSet,
        BeforeModeSet,
        Wait,
        Held
    };
    void HandBack(Pending pending);
    // The screen's call the program handed back, made here.
    void Deliver(Pending pending);
    // Attaches or detaches an observer so that the bus has exactly the
    // watches wanted.
    void FollowWatch();
    // Keeps the hold watch on the bus, after every other observer, while a
    // condition is armed.
    void FollowHold();
    bool StopAsked() const { return stop_ != nullptr && stop_->Requested(); }
    void Run(Entry program, bool show_what_is_left);

    emulator::Screen no_screen_;
    emulator::FixedHost no_host_;
    emulator::Screen* screen_;
    RealTimePacer* clock_;
    const emulator::StopRequest* stop_;
    emulator::AdapterWatch* watch_;
    emulator::AdapterWatch* screen_watch_ = nullptr; // the screen's, while attached
    std::unique_ptr<emulator::Machine> machine_;
    std::unique_ptr<ProgramFiber> fiber_;
    std::unique_ptr<emulator::HoldWatch> hold_watch_;
    bool hold_attached_ = false;
    emulator::HeldMoment held_;
    unsigned holds_met_ = 0;
    emulator::Frame held_picture_;

    Pending pending_ = Pending::None;
    const emulator::Frame* frame_ = nullptr;
    uint8_t mode_ = 0;
    bool text_ = false;
    emulator::Picoseconds wake_at_ = 0;
    emulator::Picoseconds returned_at_ = 0;
    int status_ = -1;
    bool ended_ = false;
};

} // namespace console
