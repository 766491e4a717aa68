/*
 * Puts the planes, the tables and the phases in their starting state.
 */
#include "display/display.hpp"
#include "plasma/plasma.hpp"

namespace plasma {

void InitPlasma()
{
    ClearAllPlanes();
    BuildSineTable();
    BuildPlasmaPalette();
    PhaseA = StartPhaseA;
    PhaseB = StartPhaseB;
}

} // namespace plasma
