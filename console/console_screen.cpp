#include "console/console_screen.hpp"

#include "console/xray/xray_composer.hpp"

namespace console {

ConsoleScreen::ConsoleScreen(Outlet& outlet, emulator::Pacer& pacer,
                             const emulator::StopRequest* stop)
    : outlet_(outlet), pacer_(pacer), stop_(stop)
{
}

void ConsoleScreen::Connect(emulator::Machine& machine)
{
    bus_ = &machine.SystemBus();
    watch_.Connect(machine.Adapter(), machine.VideoBeam().Timing());
    FollowXraySwitch();
}

void ConsoleScreen::Present(const emulator::Frame& frame)
{
    if (first_since_mode_set_) {
        // The outlet's first picture in a new mode (a window's first
        // drawing makes its surfaces): still the mode set's business.
        first_since_mode_set_ = false;
        pacer_.Suspend();
        Show(frame);
        pacer_.Resume();
    } else {
        Show(frame);
    }
    outlet_.TakeInput(panel_, false);
    if (panel_.HoldsPicture()) {
        HoldWhilePaused(frame);
    }
    panel_.GoOn();
    FollowXraySwitch();
}

void ConsoleScreen::ModeSet(uint8_t mode, bool text)
{
    // Opening a window at the first graphics mode takes the host a while:
    // the machine's own business, not a lag to make up.
    pacer_.Suspend();
    outlet_.ModeSet(mode, text);
    pacer_.Resume();
    first_since_mode_set_ = true;
}

void ConsoleScreen::Show(const emulator::Frame& frame)
{
    shown_with_xray_ = panel_.XrayOn();
    if (shown_with_xray_ && frame.kind == emulator::Frame::Kind::Graphics) {
        const emulator::AdapterView view = watch_.View(frame);
        xray::Compose(view, xray_);
        outlet_.ShowXray(xray_, view);
    } else {
        outlet_.Show(frame);
    }
}

void ConsoleScreen::HoldWhilePaused(const emulator::Frame& frame)
{
    pacer_.Suspend();
    while (panel_.HoldsPicture() && (stop_ == nullptr || !stop_->Requested())) {
        // The X-ray switched since the picture was shown, perhaps with the
        // very press that paused: the held picture is shown again.
        if (panel_.XrayOn() != shown_with_xray_) {
            Show(frame);
        }
        if (!outlet_.TakeInput(panel_, true)) {
            break;
        }
    }
    pacer_.Resume();
}

void ConsoleScreen::FollowXraySwitch()
{
    if (bus_ == nullptr || panel_.XrayOn() == watching_) {
        return;
    }
    watching_ = panel_.XrayOn();
    if (watching_) {
        watch_.Clear();
        bus_->Attach(watch_);
    } else {
        bus_->Detach(watch_);
    }
}

} // namespace console
