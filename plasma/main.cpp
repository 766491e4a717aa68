// plasma: the main sequence, from start to exit.
//
// Console output needs nothing of the program before ShowCredits: the
// runtime makes it ready before main.
#include "display/display.hpp"
#include "plasma/plasma.hpp"

using namespace plasma;

int main()
{
    InitUnchainedMode();
    InitPlasma();
    FrameCounter = 0;
    for (;;) {
        PlasmaFrame();
        if (FrameCounter == LastFrame) {
            break;
        }
        ++FrameCounter;
    }
    ShowCredits();
    return 0;
}
