#include "console/console_screen.hpp"

namespace console {

namespace {

// Said when a step back finds no older picture kept.
constexpr std::string_view OldestNote = "THE OLDEST PICTURE KEPT: NONE BEFORE IT";

} // namespace

ConsoleScreen::ConsoleScreen(Outlet& outlet, emulator::Pacer& pacer,
                             const emulator::StopRequest* stop)
    : outlet_(outlet), pacer_(pacer), stop_(stop)
{
}

emulator::AdapterWatch* ConsoleScreen::WantedWatch()
{
    FollowXraySwitch();
    return watching_ ? &watch_ : nullptr;
}

void ConsoleScreen::Present(const emulator::Frame& frame)
{
    Keep(frame);
    if (first_since_mode_set_) {
        // The outlet's first picture in a new mode (a window's first
        // drawing makes its surfaces): still the mode set's business.
        first_since_mode_set_ = false;
        pacer_.Suspend();
        Show(history_.Shown());
        pacer_.Resume();
    } else {
        Show(history_.Shown());
    }
    outlet_.TakeInput(panel_, false);
    while (panel_.TakeSave()) {
        SaveShown();
    }
    if (panel_.Paused()) {
        BeginHold();
    }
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

void ConsoleScreen::Keep(const emulator::Frame& frame)
{
    if (watching_ && frame.kind == emulator::Frame::Kind::Graphics) {
        const emulator::AdapterView view = watch_.View(frame);
        run_xray_.Mark(view);
        history_.Keep(view);
    } else {
        history_.Keep(frame);
    }
}

void ConsoleScreen::Show(const KeptPicture& kept)
{
    shown_with_xray_ = panel_.XrayOn();
    if (shown_with_xray_ && kept.inside) {
        const emulator::AdapterView view = kept.View();
        probe_.clear();
        if (const std::optional<presentation::Point> point = panel_.Pointer()) {
            probe_ = run_xray_.Probe(view, *point);
        }
        run_xray_.Compose(view, probe_, xray_, at_oldest_ ? OldestNote : std::string_view());
        outlet_.ShowXray(xray_, view, probe_);
    } else {
        outlet_.Show(kept.picture);
    }
}

void ConsoleScreen::BeginHold()
{
    holding_ = true;
    pacer_.Suspend();
    // The press that paused may have come with others: they are made at
    // once, before the face waits.
    WhileHeldWithout(false);
}

void ConsoleScreen::EndHold()
{
    holding_ = false;
    pacer_.Resume();
    FollowXraySwitch();
}

void ConsoleScreen::WhileHeld()
{
    if (holding_) {
        WhileHeldWithout(true);
    }
}

void ConsoleScreen::WhileHeldWithout(bool wait)
{
    if (wait && !outlet_.TakeInput(panel_, true)) {
        EndHold();
        return;
    }
    if (!panel_.Paused() || (stop_ != nullptr && stop_->Requested())) {
        EndHold();
        return;
    }
    // The X-ray switched since the picture was shown, perhaps with the very
    // press that paused, or the pointer moved over it: the held picture is
    // shown again.
    bool show_again =
        panel_.XrayOn() != shown_with_xray_ || (panel_.TakePointerMoved() && shown_with_xray_);
    const size_t before = history_.StepsFromNewest();
    if (!MoveThroughHistory()) {
        EndHold();
        return;
    }
    show_again = show_again || history_.StepsFromNewest() != before || at_oldest_;
    if (at_oldest_) {
        outlet_.Note(OldestNote);
    }
    if (show_again) {
        Show(history_.Shown());
    }
    while (panel_.TakeSave()) {
        SaveShown();
    }
}

bool ConsoleScreen::MoveThroughHistory()
{
    at_oldest_ = false;
    while (const std::optional<PanelMove> move = panel_.TakeMove()) {
        if (*move == PanelMove::Back) {
            at_oldest_ = !history_.Back();
        } else if (!history_.Forward()) {
            return false; // on from the newest: the machine makes the next
        } else {
            at_oldest_ = false;
        }
    }
    return true;
}

void ConsoleScreen::SaveShown()
{
    const KeptPicture& kept = history_.Shown();
    if (kept.inside) {
        outlet_.SaveState(kept.View());
    } else if (kept.picture.kind == emulator::Frame::Kind::Text) {
        outlet_.CannotSave("the picture shown is in a text mode");
    } else {
        outlet_.CannotSave("the adapter was not watched at the picture shown");
    }
}

void ConsoleScreen::FollowXraySwitch()
{
    const bool watch = outlet_.ShowsXray() || panel_.XrayOn();
    if (watch != watching_) {
        watching_ = watch;
        if (watching_) {
            watch_.Clear();
        }
    }
}

} // namespace console
