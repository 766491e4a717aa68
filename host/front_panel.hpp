// The emulated PC's front panel: keys that belong to the machine, not to the
// program (which reads none), the same in the window, the page and the
// terminal. Tab shows the X-ray (window and page), Space pauses and
// resumes, the right arrow or '.' while paused goes on to the next picture.
// The rules only; each screen maps its keys and does the waiting.
#pragma once

#include <cstdint>

namespace host {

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
            step_ = false;
            break;
        case PanelKey::Step:
            step_ = paused_;
            break;
        }
    }

    bool XrayOn() const { return xray_; }
    bool Paused() const { return paused_; }

    // Whether the machine waits at the picture just shown: while paused,
    // until a step or a resume.
    bool HoldsPicture() const { return paused_ && !step_; }

    // A picture was shown: a step asked for has been taken.
    void PictureShown() { step_ = false; }

  private:
    bool xray_ = false;
    bool paused_ = false;
    bool step_ = false;
};

} // namespace host
