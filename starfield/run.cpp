// The starfield's main sequence, from start to exit.
#include "display/display.hpp"
#include "starfield/starfield.hpp"

namespace starfield {

int Run()
{
    InitStarfield();
    EnterGreyMode();
    FrameCounter = 0;
    for (;;) {
        WaitVerticalRetrace();
        EraseStars();
        DrawStars();
        AdvanceDrift();
        if (FrameCounter == FrameLimit) {
            break;
        }
        ++FrameCounter;
    }
    RestoreVideoMode();
    return 0;
}

} // namespace starfield
