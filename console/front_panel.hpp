// The emulated PC's front panel: keys that belong to the machine, not to the
// program (which reads none), the same in the window, the page and the
// terminal. Tab shows the X-ray (window and page), Space pauses and
// resumes; while paused the right arrow or '.' goes on one picture and the
// left arrow or ',' back one, through the pictures the console keeps. S
// saves the adapter's state at the picture shown (window and page). The
// pointer, where an outlet has one, probes the X-ray.
// The state only: each outlet maps its keys, buttons and pointer to the
// panel, and the console holds the machine at a picture while it says so.
#pragma once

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
    SaveState
};

// One picture on or back, asked for while paused.
enum class PanelMove : uint8_t
{
    Forward,
    Back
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
            paused_ = !paused_;
            moves_.clear();
            break;
        case PanelKey::Step:
        case PanelKey::StepBack:
            // Each press is one picture, however quickly they come, in
            // the order pressed.
            if (paused_) {
                moves_.push_back(key == PanelKey::Step ? PanelMove::Forward : PanelMove::Back);
            }
            break;
        case PanelKey::SaveState:
            // Each press one save, however quickly they come.
            ++saves_;
            break;
        }
    }

    // The pointer over the X-ray, in its pixels, or gone from it.
    void MovePointer(std::optional<Point> point)
    {
        if (point != point_) {
            point_ = point;
            pointer_moved_ = true;
        }
    }

    bool XrayOn() const { return xray_; }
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

  private:
    bool xray_ = false;
    bool paused_ = false;
    unsigned saves_ = 0;
    bool pointer_moved_ = false;
    std::optional<Point> point_;
    std::deque<PanelMove> moves_;
};

} // namespace console
