// SHOW.COM: the plasma's and then the starfield's chosen frame, each drawn
// through the display routines and held until a key is pressed, for a
// picture of the screen. A file announces each held picture.
#include "dos/checks/check_sequences.hpp"
#include "dos/checks/dos_files.hpp"

#include "starfield/starfield.hpp"

int main()
{
    checks::RunPlasmaFrames();
    bool announced = checks::WriteWholeFile(checks::PlasmaShownFile, "", 0);
    checks::WaitForKey();
    checks::RunStarfieldFrames();
    announced = checks::WriteWholeFile(checks::StarfieldShownFile, "", 0) && announced;
    checks::WaitForKey();
    starfield::RestoreVideoMode();
    return announced ? 0 : 1;
}
