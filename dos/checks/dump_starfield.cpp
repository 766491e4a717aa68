// SFDUMP.COM: the starfield's set-up and first frames, then its wave table,
// the DAC and the 64,000 bytes of mode 13h written to files for the host to
// compare with the emulated PC. The exit code is 1 when a file could not be
// written.
#include "dos/checks/check_sequences.hpp"
#include "dos/checks/dos_files.hpp"

#include "starfield/starfield.hpp"

int main()
{
    checks::RunStarfieldFrames();
    constexpr uint32_t Mode13hBytes = 64000;
    const bool written = checks::WriteWholeFile(checks::WaveFile, starfield::WaveTable,
                                                sizeof starfield::WaveTable) &&
                         checks::WriteDacFile(checks::StarfieldDacFile) &&
                         checks::WriteVideoMemoryFile(checks::Mode13hFile, Mode13hBytes);
    starfield::RestoreVideoMode();
    return written ? 0 : 1;
}
