/*
 * Turns the calls the emulated machine makes on the program's stack into return values of a loop
 * on the caller's stack. Each such call stores its arguments in members, records a Pending kind
 * and yields the fiber; RunToNextEvent then picks up the kind, lets Deliver make the matching
 * screen call, and either returns an event or resumes the fiber. Frames travel as pointers, which
 * holds because the call that supplied one has not returned while the fiber is suspended.
 * Observers on the bus are brought up to date before each resume, so what the screen or the face
 * changed in between applies before the program runs on.
 */
#include "console/session.hpp"

#include "emulator/current_machine.hpp"

#include <string>

namespace console {

// The machine is given this session as its screen, not the caller's, so its calls land in the
// overrides below and are passed on from there.
Session::Session(const Parts& parts)
    : screen_(parts.screen != nullptr ? parts.screen : &no_screen_), clock_(parts.clock),
      stop_(parts.stop), watch_(parts.watch),
      machine_(std::make_unique<emulator::Machine>(emulator::MachineParts{
          parts.clock, this, parts.host != nullptr ? parts.host : &no_host_, parts.initial_mode}))
{
    if (clock_ != nullptr) {
        clock_->HandWaitsTo(this);
    }
    if (watch_ != nullptr) {
        // Connected before attached, so that the watch knows the adapter and the timing before the
        // bus can report to it.
        watch_->Connect(machine_->Adapter(), machine_->VideoBeam().Timing());
        machine_->SystemBus().Attach(*watch_);
    }
    hold_watch_ = std::make_unique<emulator::HoldWatch>(
        machine_->Adapter(), machine_->VideoBeam(), machine_->SystemBus(),
        static_cast<emulator::HoldWatch::Holder&>(*this));
    // The entry and the flag are copied into the closure, since the fiber runs long after the
    // caller's Parts may be gone.
    fiber_ = std::make_unique<ProgramFiber>(
        [this, program = parts.program, show = parts.show_what_is_left] { Run(program, show); });
}

Session::~Session()
{
    // The program's stack goes first, while the machine it runs on stands.
    const emulator::ScopedMachine installed(*machine_);
    fiber_.reset();
    if (clock_ != nullptr) {
        // The clock is not owned and may outlive the session, so it must not keep a pointer to it.
        clock_->HandWaitsTo(nullptr);
    }
}

void Session::Run(Entry program, bool show_what_is_left)
{
    status_ = program();
    // Taken before the closing frames, whose beam time would otherwise count as the program's.
    returned_at_ = machine_->Now();
    if (show_what_is_left) {
        machine_->ShowWhatIsLeft();
    }
}

Session::Event Session::RunToNextEvent()
{
    while (!ended_) {
        // Checked on every turn, so a stop also takes effect between mode sets, which return no
        // event. Once ended_ is set, later calls return Ended without touching the fiber.
        if (StopAsked()) {
            status_ = stop_->Status();
            ended_ = true;
            break;
        }
        FollowWatch();
        FollowHold();
        bool running = false;
        {
            // The scope covers the resume alone; it closes before any screen call is made or
            // control returns to the face.
            const emulator::ScopedMachine installed(*machine_);
            running = fiber_->Resume();
        }
        if (!running) {
            ended_ = true;
            break;
        }
        // Reading the kind also clears it, so that one hand-back is never delivered twice.
        const Pending pending = std::exchange(pending_, Pending::None);
        if (pending == Pending::Wait) {
            return Event::Wait;
        }
        if (pending == Pending::Held) {
            machine_->VideoBeam().PictureSoFar(held_picture_, held_.time);
            ++holds_met_;
            return Event::Held;
        }
        Deliver(pending);
        if (pending == Pending::Present) {
            if (hold_watch_->TakePicture(frame_->number)) {
                // Held as the picture is handed on: the whole picture, with
                // its frame's stores still in the watch.
                held_ = {frame_->time, emulator::BeamLine(machine_->VideoBeam(), frame_->time),
                         "PICTURE " + std::to_string(frame_->number)};
                // Copied, because frame_ is relied on only while the Present call is suspended,
                // and HeldPicture may be read later.
                held_picture_ = *frame_;
                ++holds_met_;
                return Event::Held;
            }
            return Event::Picture;
        }
    }
    return Event::Ended;
}

void Session::Deliver(Pending pending)
{
    switch (pending) {
    case Pending::Present:
        screen_->Present(*frame_);
        break;
    case Pending::ModeSet:
        screen_->ModeSet(mode_, text_);
        break;
    case Pending::BeforeModeSet:
        screen_->BeforeModeSet(*frame_);
        break;
    case Pending::None:
    case Pending::Wait:
    case Pending::Held:
        break;
    }
}

void Session::FollowWatch()
{
    // The old watch must still exist when the screen names another, because it is detached here.
    // The watch given in Parts is attached separately and is not touched.
    emulator::AdapterWatch* wanted = screen_->WantedWatch();
    if (wanted == screen_watch_) {
        return;
    }
    emulator::Bus& bus = machine_->SystemBus();
    if (screen_watch_ != nullptr) {
        bus.Detach(*screen_watch_);
    }
    screen_watch_ = wanted;
    if (screen_watch_ != nullptr) {
        screen_watch_->Connect(machine_->Adapter(), machine_->VideoBeam().Timing());
        bus.Attach(*screen_watch_);
    }
}

void Session::FollowHold()
{
    const bool wanted = hold_watch_->Armed().has_value();
    // Acts only on a change, so that both HoldAt and the run loop can call it without attaching
    // twice.
    if (wanted != hold_attached_) {
        hold_attached_ = wanted;
        emulator::Bus& bus = machine_->SystemBus();
        if (wanted) {
            bus.AttachLast(*hold_watch_);
        } else {
            bus.Detach(*hold_watch_);
        }
    }
}

void Session::HoldAt(const emulator::HoldCondition& condition, emulator::Picoseconds from)
{
    hold_watch_->Arm(condition, from);
    FollowHold();
}

void Session::HoldNowhere()
{
    hold_watch_->Disarm();
    FollowHold();
}

std::optional<emulator::AdapterView> Session::HeldView() const
{
    const emulator::AdapterWatch* watch = watch_ != nullptr ? watch_ : screen_watch_;
    if (watch == nullptr || held_picture_.kind != emulator::Frame::Kind::Graphics) {
        return std::nullopt;
    }
    emulator::AdapterView view = watch->View(held_picture_);
    // The view points into this session: the next hold overwrites the moment it refers to.
    view.held = &held_;
    return view;
}

void Session::Hold(const emulator::HeldMoment& moment)
{
    held_ = moment;
    HandBack(Pending::Held);
}

void Session::HandBack(Pending pending)
{
    // Set before the yield, because control leaves inside Yield and comes back only when the run
    // is resumed; the machine's call returns then.
    pending_ = pending;
    fiber_->Yield();
}

void Session::Present(const emulator::Frame& frame)
{
    frame_ = &frame;
    HandBack(Pending::Present);
}

void Session::ModeSet(uint8_t mode, bool text)
{
    mode_ = mode;
    text_ = text;
    HandBack(Pending::ModeSet);
}

void Session::BeforeModeSet(const emulator::Frame& settled)
{
    frame_ = &settled;
    HandBack(Pending::BeforeModeSet);
}

void Session::TakeWait(emulator::Picoseconds moment)
{
    wake_at_ = moment;
    HandBack(Pending::Wait);
}

} // namespace console
