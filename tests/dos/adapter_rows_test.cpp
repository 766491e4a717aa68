// The adapter's behaviour table on a second VGA, the DOS emulator's:
// ADAPTER.COM runs every row there, and what it observed must match the
// emulated PC row by row, but for the rows marked as known to differ. The
// picture cannot be read back on DOS, so those observations are the host
// test's alone.
#include "dos/checks/adapter_rows.hpp"
#include "dos_test_support.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace dos_test {

namespace {

using namespace std::chrono_literals;

TEST_F(DosEmulatorTest, AdapterRowsHoldTheSameAsOnTheEmulatedPc)
{
    Dosbox dosbox(Scratch(), {{"ADAPTER.COM"}, RecordingExitCode("ADAPTER.COM", "ADRC.TXT")});
    ASSERT_TRUE(dosbox.RunHeadless(120s)) << "dosbox did not finish";
    ASSERT_EQ(dosbox.Read("ADRC.TXT"), "0\r\n") << "ADAPTER.COM could not write its file";
    const std::string from_dos = dosbox.Read(checks::AdapterRowsFile);

    size_t at = 0;
    for (unsigned r = 0; r < checks::AdapterRowCount; ++r) {
        const checks::Row& row = checks::AdapterRows[r];
        const Bytes emulated = EmulatedAdapterRow(row);
        ASSERT_LE(at + emulated.size(), from_dos.size()) << "the file ends before " << row.name;
        std::string differences;
        for (unsigned n = 0; n < emulated.size(); ++n) {
            const auto dos = static_cast<uint8_t>(from_dos[at + n]);
            if (checks::SeenOnDos(row, n) && dos != emulated[n]) {
                differences += " observation " + std::to_string(n) + ": DOS " +
                               std::to_string(dos) + ", emulated " + std::to_string(emulated[n]) +
                               ";";
            }
        }
        at += emulated.size();
        if (row.dosbox_differs) {
            std::cout << row.name << " differs in dosbox as known (" << row.dosbox_differs
                      << "):" << differences << "\n";
            EXPECT_FALSE(differences.empty())
                << row.name << " now agrees with dosbox: its mark can go";
        } else {
            EXPECT_TRUE(differences.empty()) << row.name << ":" << differences;
        }
    }
    EXPECT_EQ(at, from_dos.size()) << "observations in the file";
}

} // namespace

} // namespace dos_test
