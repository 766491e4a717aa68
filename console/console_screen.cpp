#include "console/console_screen.hpp"

#include "xray/stop_here.hpp"

#include <algorithm>
#include <cctype>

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
    showing_held_ = false;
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
    TakeClick();
    if (panel_.Paused() && !stepping_) {
        BeginHold();
    }
    FollowXraySwitch();
}

void ConsoleScreen::ShowHeld(const emulator::Frame& picture, const emulator::AdapterView* view)
{
    stepping_ = false;
    stop_note_.clear();
    if (view != nullptr) {
        held_.Take(*view);
        // The next hold marks what changed since this one.
        watch_.MarkRegistersSeen();
    } else {
        held_.Take(picture);
    }
    showing_held_ = true;
    if (!panel_.Paused()) {
        panel_.Press(PanelKey::PauseResume);
    }
    Show(held_);
    BeginHold();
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
    shown_with_diagram_ = panel_.FrameDiagramOn();
    if (shown_with_xray_ && kept.inside) {
        const emulator::AdapterView view = kept.View();
        probe_.clear();
        if (const std::optional<presentation::Point> point = panel_.Pointer()) {
            probe_ = run_xray_.Probe(view, *point);
        }
        std::string note = at_oldest_ ? std::string(OldestNote) : what_if_.Note(panel_.WhatIf());
        if (note.empty()) {
            note = stop_note_;
        }
        xray::Choices choices;
        choices.what_if = what_if_.Shown();
        choices.frame_diagram = panel_.FrameDiagramOn();
        run_xray_.Compose(view, probe_, xray_, note, choices);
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
    // The what-if changes are the console's: the run goes on as it was.
    what_if_.Clear();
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
    bool show_again = panel_.XrayOn() != shown_with_xray_ ||
                      (panel_.TakePointerMoved() && shown_with_xray_) ||
                      (shown_with_xray_ && panel_.FrameDiagramOn() != shown_with_diagram_);
    show_again = what_if_.TakeLines(panel_.WhatIf(), outlet_) || show_again;
    const size_t before = history_.StepsFromNewest();
    const bool held_before = showing_held_;
    if (!MoveThroughHistory()) {
        EndHold();
        return;
    }
    show_again = TakeClick() || show_again || history_.StepsFromNewest() != before || at_oldest_ ||
                 showing_held_ != held_before;
    if (at_oldest_) {
        outlet_.Note(OldestNote);
    }
    if (show_again) {
        Show(Current());
    }
    while (panel_.TakeSave()) {
        SaveShown();
    }
}

bool ConsoleScreen::MoveThroughHistory()
{
    at_oldest_ = false;
    while (const std::optional<PanelMove> move = panel_.TakeMove()) {
        switch (*move) {
        case PanelMove::Back:
            if (showing_held_) {
                showing_held_ = false; // back to the last whole picture
            } else {
                at_oldest_ = !history_.Back();
            }
            break;
        case PanelMove::Forward:
            if (showing_held_ || !history_.Forward()) {
                return false; // on from the newest: the machine makes the next
            }
            at_oldest_ = false;
            break;
        case PanelMove::Line:
        case PanelMove::Store:
            // On from where the run stands, however far back the history
            // is shown: the machine runs to the condition.
            step_ = emulator::HoldCondition{*move == PanelMove::Line
                                                ? emulator::HoldCondition::Kind::NextLine
                                                : emulator::HoldCondition::Kind::AnyStore};
            stepping_ = true;
            stop_note_.clear();
            return false;
        }
    }
    return true;
}

void ConsoleScreen::SaveShown()
{
    const KeptPicture& kept = Current();
    if (kept.inside) {
        outlet_.SaveState(kept.View());
    } else if (kept.picture.kind == emulator::Frame::Kind::Text) {
        outlet_.CannotSave("the picture shown is in a text mode");
    } else {
        outlet_.CannotSave("the adapter was not watched at the picture shown");
    }
}

bool ConsoleScreen::TakeClick()
{
    const std::optional<Point> click = panel_.TakeClick();
    const KeptPicture& kept = Current();
    if (!click || !shown_with_xray_ || !kept.inside) {
        return false;
    }
    // The frame diagram stands where the planes are drawn otherwise.
    if (shown_with_diagram_ && xray::PlanesPanel.Contains(click->x, click->y)) {
        return false;
    }
    const std::optional<emulator::HoldCondition> condition = xray::StopHere(kept.View(), *click);
    if (!condition) {
        return false;
    }
    step_ = condition;
    // The X-ray's lettering has capitals only.
    stop_note_ = "STOP AT " + emulator::HoldConditionText(*condition);
    std::transform(stop_note_.begin(), stop_note_.end(), stop_note_.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    outlet_.Note(stop_note_);
    return true;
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
