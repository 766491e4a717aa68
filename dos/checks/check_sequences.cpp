/*
 * Runs each effect from its set-up through a fixed count of frames and returns with the last one
 * still in video memory and the mode left set, for the caller to dump or hold.
 */
#include "dos/checks/check_sequences.hpp"

#include "display/display.hpp"
#include "plasma/plasma.hpp"
#include "starfield/starfield.hpp"

namespace checks {

void RunPlasmaFrames()
{
    InitUnchainedMode();
    plasma::InitPlasma();
    for (uint16_t frame = 0; frame < PlasmaFrames; ++frame) {
        plasma::PlasmaFrame();
    }
}

void RunStarfieldFrames()
{
    starfield::InitStarfield();
    starfield::EnterGreyMode();
    for (uint16_t frame = 0; frame < StarfieldFrames; ++frame) {
        WaitVerticalRetrace();
        starfield::EraseStars();
        starfield::DrawStars();
        starfield::AdvanceDrift();
    }
}

} // namespace checks
