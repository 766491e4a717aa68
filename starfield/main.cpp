// starfield: the main sequence, from start to exit.
#include "display/display.hpp"
#include "starfield/starfield.hpp"

using namespace starfield;

int main()
{
    InitStarfield();
    EnterGreyMode();
    FrameCounter = 0;
    for (;;) {
        WaitVerticalRetrace();
        EraseStars();
        DrawStars();
        AdvanceDrift();
        if (FrameCounter == LastFrame) {
            break;
        }
        ++FrameCounter;
    }
    RestoreVideoMode();
    return 0;
}
