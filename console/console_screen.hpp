// The machine's screen on every outlet that a person watches (the window,
// the terminal, the page): it runs the front panel once for all of them.
// Each picture goes to the outlet, or its X-ray while the panel's X-ray is
// on; paused, the machine is held at the picture just shown: the face's
// loop does not resume the session while Holds() says so, so emulated time
// stands still, and the pacer leaves the held time out of the pace. While
// held, the console goes back and on through the pictures it keeps; a step
// on from the newest lets exactly one more picture through, with the timing
// of a run never paused. Held inside a frame (a condition met, a step by
// scan line or by store), it shows the moment: the picture half drawn.
#pragma once

#include "console/front_panel.hpp"
#include "console/outlet.hpp"
#include "console/picture_history.hpp"
#include "console/real_time_pacer.hpp"
#include "console/what_if_desk.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/hold_condition.hpp"
#include "emulator/machine.hpp"
#include "emulator/screen.hpp"
#include "emulator/stop_request.hpp"
#include "xray/run_xray.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace console {

class ConsoleScreen final : public emulator::Screen
{
  public:
    // `pacer` is the machine's, told where the machine stands still;
    // `stop` (none: nothing stops the run) ends a hold. Both outlive the
    // console, as `outlet` does.
    ConsoleScreen(Outlet& outlet, emulator::Pacer& pacer, const emulator::StopRequest* stop);
    ConsoleScreen(const ConsoleScreen&) = delete;
    ConsoleScreen& operator=(const ConsoleScreen&) = delete;

    FrontPanel& Panel() { return panel_; }
    const PictureHistory& History() const { return history_; }

    void Present(const emulator::Frame& frame) override;
    void ModeSet(uint8_t mode, bool text) override;
    Scan Pictures() const override { return outlet_.Pictures(); }
    // The X-ray's watch observes the bus while the X-ray is on, from the
    // picture after the one it was switched at, or all along where the
    // outlet can show the X-ray.
    emulator::AdapterWatch* WantedWatch() override;

    // Before the face waits for real time: presses that came in are taken.
    void BeforeWait() { outlet_.TakeInput(panel_, false); }

    // The run held where a condition was met: the picture as the monitor
    // showed it then, and the adapter's view where it was watched. The
    // panel pauses there.
    void ShowHeld(const emulator::Frame& picture, const emulator::AdapterView* view);
    // The condition a step by scan line or by store asked for, taken: the
    // face arms it before it resumes the run.
    // A click on a byte of the X-ray shown arms the next store to it the
    // same way, the run held or not.
    std::optional<emulator::HoldCondition> TakeStep() { return std::exchange(step_, std::nullopt); }

    // Whether the machine is held at the picture shown.
    bool Holds() const { return holding_; }
    // One round of a hold: waits a short while at most for presses, then
    // makes the moves asked for, shows the picture again where it changed,
    // and saves. The hold ends with a resume, a step on from the newest
    // picture, a stop asked for, or an outlet through which no press can
    // come any more.
    void WhileHeld();

  private:
    void Keep(const emulator::Frame& frame);
    void Show(const KeptPicture& kept);
    // The picture shown: the held moment, or one the history keeps.
    const KeptPicture& Current() const { return showing_held_ ? held_ : history_.Shown(); }
    void BeginHold();
    void EndHold();
    void WhileHeldWithout(bool wait);
    // Makes the moves asked for while held; false once a step on from the
    // newest picture lets the machine go on. A step back that finds no
    // older picture kept is said, on the X-ray's title and by the outlet.
    bool MoveThroughHistory();
    // The state at the picture shown, saved by the outlet, or why not said.
    void SaveShown();
    void FollowXraySwitch();
    // A click on the X-ray shown: "stop at the next store here" armed
    // through TakeStep, and said; whether it armed one.
    bool TakeClick();

    Outlet& outlet_;
    emulator::Pacer& pacer_;
    const emulator::StopRequest* stop_;
    FrontPanel panel_;
    emulator::AdapterWatch watch_;
    bool watching_ = false;
    bool holding_ = false;
    bool first_since_mode_set_ = false;
    bool shown_with_xray_ = false;    // the X-ray's switch as the picture was shown
    bool shown_with_diagram_ = false; // and the frame diagram's
    bool at_oldest_ = false;          // a step back found no older picture kept
    PictureHistory history_;
    KeptPicture held_;          // the moment held inside a frame
    bool showing_held_ = false; // and it is the picture shown
    std::optional<emulator::HoldCondition> step_;
    bool stepping_ = false; // a step's condition is armed: pictures go by
    std::string stop_note_; // a click's condition, armed and not yet met
    xray::RunXray run_xray_;
    WhatIfDesk what_if_; // changes shown while held, cleared on resume
    std::vector<std::string> probe_;
    emulator::Frame xray_;
};

} // namespace console
