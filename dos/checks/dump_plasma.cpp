// PLDUMP.COM: the plasma's set-up and first frames, then its sine table, the
// DAC and each of the four planes written to files for the host to compare
// with the emulated PC. The exit code is 1 when a file could not be written.
#include "dos/checks/check_sequences.hpp"
#include "dos/checks/dos_files.hpp"

#include "plasma/plasma.hpp"

int main()
{
    checks::RunPlasmaFrames();
    bool written =
        checks::WriteWholeFile(checks::PlasmaSineFile, plasma::SineTable, plasma::SineTableSize) &&
        checks::WriteDacFile(checks::PlasmaDacFile);
    constexpr uint32_t PlaneSize = 65536;
    for (uint8_t plane = 0; plane < 4 && written; ++plane) {
        checks::SelectReadPlane(plane);
        written = checks::WriteVideoMemoryFile(checks::PlaneFiles[plane], PlaneSize);
    }
    return written ? 0 : 1;
}
