// The plasma's main sequence, from start to exit.
//
// Console output needs nothing of the program before ShowCredits: the
// runtime makes it ready before the program's entry is called.
#include "display/display.hpp"
#include "plasma/plasma.hpp"

namespace plasma {

int Run()
{
    InitUnchainedMode();
    InitPlasma();
    FrameCounter = 0;
    for (;;) {
        PlasmaFrame();
        if (FrameCounter == FrameLimit) {
            break;
        }
        ++FrameCounter;
    }
    ShowCredits();
    return 0;
}

} // namespace plasma
