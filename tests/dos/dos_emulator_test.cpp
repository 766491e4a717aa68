// The programs on a second VGA, the DOS emulator's: the effects leave the
// same tables, DAC and video memory there as on the emulated PC; the shipped
// programs print, exit and leave the display as they should; the starfield
// keeps to the retrace.
#include "dos/checks/check_sequences.hpp"
#include "dos_test_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <optional>

namespace dos_test {

namespace {

using namespace std::chrono_literals;

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> lines;
    for (const auto& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

// STATE.COM's line: "MODE=hh TIME=hh:mm:ss.cc".
struct MachineState
{
    unsigned mode = 0xFFu;
    double seconds = 0; // since midnight
};

std::optional<MachineState> ParseState(const std::string& line)
{
    MachineState state;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    if (std::sscanf(line.c_str(), "MODE=%x TIME=%d:%d:%d.%d", &state.mode, &hour, &minute, &second,
                    &hundredths) != 5) {
        return std::nullopt;
    }
    state.seconds = ((hour * 60 + minute) * 60 + second) + hundredths / 100.0;
    return state;
}

TEST_F(DosEmulatorTest, EffectsLeaveTheSameTablesDacAndVideoMemoryAsOnTheEmulatedPc)
{
    Dosbox dosbox(Scratch(), {{"PLDUMP.COM", "SFDUMP.COM"},
                              Joined({RecordingExitCode("PLDUMP.COM", "PLRC.TXT"),
                                      RecordingExitCode("SFDUMP.COM", "SFRC.TXT")})});
    ASSERT_TRUE(dosbox.RunHeadless(120s)) << "dosbox did not finish";
    ASSERT_EQ(dosbox.Read("PLRC.TXT"), "0\r\n") << "PLDUMP.COM could not write its files";
    ASSERT_EQ(dosbox.Read("SFRC.TXT"), "0\r\n") << "SFDUMP.COM could not write its files";

    const PlasmaState plasma = EmulatedPlasma();
    EXPECT_TRUE(SameBytes(dosbox.Read(checks::PlasmaSineFile), plasma.sine_table)) << "sine table";
    EXPECT_TRUE(SameBytes(dosbox.Read(checks::PlasmaDacFile), plasma.dac)) << "plasma DAC";
    for (unsigned plane = 0; plane < 4; ++plane) {
        EXPECT_TRUE(SameBytes(dosbox.Read(checks::PlaneFiles[plane]), plasma.planes[plane]))
            << "unchained plane " << plane;
    }

    const StarfieldState starfield = EmulatedStarfield();
    EXPECT_TRUE(SameBytes(dosbox.Read(checks::WaveFile), starfield.wave_table)) << "wave table";
    // Entries 0 to 63 hold the starfield's ramp, the rest the default
    // palette the BIOS mode set loaded.
    EXPECT_TRUE(SameBytes(dosbox.Read(checks::StarfieldDacFile), starfield.dac)) << "DAC";
    EXPECT_TRUE(SameBytes(dosbox.Read(checks::Mode13hFile), starfield.mode13h)) << "mode 13h";
}

TEST_F(DosEmulatorTest, ProgramsPrintTheCreditsExitWith0AndKeepToTheRetrace)
{
    Dosbox dosbox(Scratch(), {{"PLASMA.COM", "STARFLD.COM", "STATE.COM"},
                              Joined({RecordingExitCode("PLASMA.COM > PLOUT.TXT", "PLRC.TXT"),
                                      {"STATE.COM > PLSTATE.TXT"},
                                      RecordingExitCode("STARFLD.COM", "SFRC.TXT"),
                                      {"STATE.COM > SFSTATE.TXT"}})});
    ASSERT_TRUE(dosbox.RunHeadless(180s)) << "dosbox did not finish";

    EXPECT_EQ(dosbox.Read("PLOUT.TXT"), "\r\nCoded by TOBRIX ...\r\n");
    EXPECT_EQ(dosbox.Read("PLRC.TXT"), "0\r\n");
    EXPECT_EQ(dosbox.Read("SFRC.TXT"), "0\r\n");
    const auto after_plasma = ParseState(dosbox.Read("PLSTATE.TXT"));
    const auto after_starfield = ParseState(dosbox.Read("SFSTATE.TXT"));
    ASSERT_TRUE(after_plasma && after_starfield) << "STATE.COM wrote no state";
    EXPECT_EQ(after_plasma->mode, 0x03u) << "the plasma ends in 80 x 25 colour text";
    EXPECT_EQ(after_starfield->mode, 0x03u) << "the starfield ends in the mode it found";

    // 901 frames, each begun after a retrace at 70.086 Hz: at least 900
    // whole frames between the first and the last (12.84 s), plus the set-up
    // (about 22 million cycles of soft floating point: 0.22 s at the fixed
    // pace) and the DOS clock's 55 ms steps. The clock runs on emulated time.
    double elapsed = after_starfield->seconds - after_plasma->seconds;
    elapsed += elapsed < 0 ? 24 * 3600 : 0; // past midnight
    std::cout << "STARFLD.COM in DOSBox: " << elapsed
              << " s by the DOS clock (901 / 70.086 Hz = " << 901 / 70.086 << " s)\n";
    RecordProperty("starfield_seconds", std::to_string(elapsed));
    // Faster: frames not paced. Slower: retraces missed (every other one
    // would double the time).
    EXPECT_GE(elapsed, 900 / 70.086 - 0.06);
    EXPECT_LE(elapsed, 901 / 70.086 + 0.6);
}

} // namespace

} // namespace dos_test
