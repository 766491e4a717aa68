// The emulated PC's front panel: keys that belong to the machine, not to the
// program (which reads none), the same in the window, the page and the
// terminal. Tab shows the X-ray (window and page), Space pauses and
// resumes, the right arrow or '.' while paused goes on to the next picture.
// The state only: each outlet maps its keys and buttons to presses, and the
// console holds the machine at a picture while the panel says so.
#pragma once

#include <cstdint>

namespace console {

enum class PanelKey : uint8_t
{
    ToggleXray,
    PauseResume,
    Step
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
            steps_ = 0;
            break;
        case PanelKey::Step:
            // Each press is one picture, however quickly they come.
            if (paused_) {
                ++steps_;
            }
            break;
        }
    }

    bool XrayOn() const { return xray_; }
    bool Paused() const { return paused_; }

    // Whether the machine waits at the picture just shown: while paused,
    // until a step or a resume.
    bool HoldsPicture() const { return paused_ && steps_ == 0; }

    // The machine goes on from a held picture: a step asked for is taken.
    void GoOn()
    {
        if (steps_ > 0) {
            --steps_;
        }
    }

  private:
    bool xray_ = false;
    bool paused_ = false;
    unsigned steps_ = 0; // steps asked for and not yet taken
};

} // namespace console
