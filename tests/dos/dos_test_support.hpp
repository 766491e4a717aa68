// What the DOS tests share: skipping without the DOS emulator, a scratch
// folder per test, and comparing what DOS wrote with what the emulated PC
// holds.
#pragma once

#include "dosbox.hpp"
#include "emulated_pc.hpp"
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dos_test {

class DosEmulatorTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!DosboxInstalled()) {
            GTEST_SKIP() << "dosbox is not installed: the checks on the DOS emulator are skipped "
                            "(tools/install-test-packages.sh installs it)";
        }
    }

    // A folder of its own for each test, removed afterwards.
    const std::filesystem::path& Scratch() const { return scratch_.Path(); }

  private:
    testing_support::ScratchFolder scratch_;
};

// Every byte, with the count and the first offset of those that differ.
inline ::testing::AssertionResult SameBytes(const std::string& from_dos, const Bytes& emulated)
{
    if (from_dos.size() != emulated.size()) {
        return ::testing::AssertionFailure()
               << from_dos.size() << " bytes from DOS, " << emulated.size() << " emulated";
    }
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < emulated.size(); ++i) {
        if (static_cast<uint8_t>(from_dos[i]) != emulated[i]) {
            first = differing == 0 ? i : first;
            ++differing;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " bytes differ, the first at offset " << first << ": DOS "
           << int{static_cast<uint8_t>(from_dos[first])} << ", emulated " << int{emulated[first]};
}

} // namespace dos_test
