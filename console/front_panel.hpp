// The emulated PC's front panel: keys that belong to the machine, not to the
// program (which reads none), the same in the window, the page and the
// terminal. Tab shows the X-ray (window and page), Space pauses and
// resumes; while paused the right arrow or '.' goes on one picture and the
// left arrow or ',' back one, through the pictures the console keeps; L
// (or the down arrow) goes on one scan line and W one store, holding the
// run inside the frame, where the left arrow goes back to the last whole
// picture. S
// saves the adapter's state at the picture shown (window and page). The
// pointer, where an outlet has one, probes the X-ray. I, while paused,
// opens the what-if line (what_if_editor.hpp). F draws the whole frame as
// the CRT controller sets it in the X-ray, in place of the four planes.
// The state only: each outlet maps its keys, buttons and pointer to the
// panel, and the console holds the machine at a picture while it says so.
#pragma once

#include "console/what_if_editor.hpp"
#include "presentation/geometry.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace console {

using presentation::Point;

enum class PanelKey : uint8_t
{
    ToggleXray,
    PauseResume,
    Step,
    StepBack,
    SaveState,
    StepLine,
    StepStore,
    WhatIf, // while paused: opens the what-if line
    FrameDiagram
};

// One picture on or back, one scan line or one store on, asked for while
// paused.
enum class PanelMove : uint8_t
{
    Forward,
    Back,
    Line,
    Store
};

class FrontPanel
{
  public:
    void Press(PanelKey key)
    {
        switch (key) {
        case PanelKey::ToggleXray:
            xray_ = !xray_;
            break;
        case PanelKey::PauseResume:
            what_if_.Cancel();
            paused_ = !paused_;
            moves_.clear();
            break;
        case PanelKey::Step:
        case PanelKey::StepBack:
        case PanelKey::StepLine:
        case PanelKey::StepStore:
            // Each press is one move, however quickly they come, in the
            // order pressed.
            if (paused_) {
                moves_.push_back(MoveOf(key));
            }
            break;
        case PanelKey::WhatIf:
            if (paused_ && !what_if_.Editing()) {
                what_if_.Begin();
            }
            break;
        case PanelKey::SaveState:
            // Each press one save, however quickly they come.
            ++saves_;
            break;
        case PanelKey::FrameDiagram:
            frame_diagram_ = !frame_diagram_;
            break;
        }
    }

    // A key as typed where keys type (the window): to the what-if line
    // while it is open, else the panel's `key` it stands for, if any.
    void Type(std::optional<PanelKey> key, char character, EditKey edit)
    {
        if (what_if_.Editing()) {
            what_if_.Take(character, edit);
        } else if (key) {
            Press(*key);
        }
    }
    WhatIfEditor& WhatIf() { return what_if_; }

    // The pointer over the X-ray, in its pixels, or gone from it.
    void MovePointer(std::optional<Point> point)
    {
        if (point != point_) {
            point_ = point;
            pointer_moved_ = true;
        }
    }

    bool XrayOn() const { return xray_; }
    bool FrameDiagramOn() const { return frame_diagram_; }
    bool Paused() const { return paused_; }
    std::optional<Point> Pointer() const { return point_; }

    // Whether the machine waits at the picture just shown: while paused,
    // until a move or a resume.
    bool HoldsPicture() const { return paused_ && moves_.empty(); }

    // The oldest move asked for and not yet made, taken.
    std::optional<PanelMove> TakeMove()
    {
        if (moves_.empty()) {
            return std::nullopt;
        }
        const PanelMove move = moves_.front();
        moves_.pop_front();
        return move;
    }

    // One save asked for and not yet made, taken.
    bool TakeSave()
    {
        if (saves_ == 0) {
            return false;
        }
        --saves_;
        return true;
    }
    // Whether the pointer moved since last asked.
    bool TakePointerMoved() { return std::exchange(pointer_moved_, false); }

    // A click (not a drag) on the X-ray, in its pixels: "stop at the next
    // store here", queued like a move; the last one taken.
    void Click(Point point) { click_ = point; }
    std::optional<Point> TakeClick() { return std::exchange(click_, std::nullopt); }

  private:
    static PanelMove MoveOf(PanelKey key)
    {
        switch (key) {
        case PanelKey::StepBack:
            return PanelMove::Back;
        case PanelKey::StepLine:
            return PanelMove::Line;
        case PanelKey::StepStore:
            return PanelMove::Store;
        default:
            return PanelMove::Forward;
        }
    }

    bool xray_ = false;
    bool frame_diagram_ = false;
    bool paused_ = false;
    WhatIfEditor what_if_;
    unsigned saves_ = 0;
    bool pointer_moved_ = false;
    std::optional<Point> point_;
    std::optional<Point> click_;
    std::deque<PanelMove> moves_;
};

} // namespace console
