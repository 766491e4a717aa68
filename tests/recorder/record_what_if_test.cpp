// record --what-if: the last picture scanned out again under the changes.
// The start address moved on by one row's bytes (the offset register's
// value, in the start address's units, doubled) shows the run's own last
// picture one row higher; the registers come from the run's adapter
// export, the rows from the run's own PNG.
#include "tests/recorder/recording_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace recorder_test {
namespace {

// Register `index` of the block at `port` from registers.txt, whose lines
// read "3D4[0C] = 00".
unsigned RegisterIn(const std::string& registers, const std::string& port, unsigned index)
{
    char head[24];
    std::snprintf(head, sizeof head, "%s[%02X] = ", port.c_str(), index);
    std::istringstream lines(registers);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(head)) {
            return static_cast<unsigned>(
                std::stoul(line.substr(std::string(head).size()), nullptr, 16));
        }
    }
    ADD_FAILURE() << "no line " << head << " in\n" << registers;
    return 0;
}

std::string Hex2(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

TEST(RecordWhatIf, StartAddressOneRowOnShiftsTheLastPictureUpOneRow)
{
    ScratchFolder folder;
    const Finished state = RunRecord({"plasma", folder / "last.adapter"});
    ASSERT_TRUE(state.exited && state.status == 0) << state.errors;
    const std::string registers = ReadFile(folder.Path() / "last.adapter" / "registers.txt");
    const unsigned start =
        RegisterIn(registers, "3D4", 0x0C) << 8 | RegisterIn(registers, "3D4", 0x0D);
    const unsigned row = 2 * RegisterIn(registers, "3D4", 0x13);
    const unsigned moved = start + row;

    const Finished plain = RunRecord({"plasma", folder / "plain.png"});
    ASSERT_TRUE(plain.exited && plain.status == 0) << plain.errors;
    const Finished changed =
        RunRecord({"plasma", folder / "changed.png", "--what-if", "3D4[0C]=" + Hex2(moved >> 8),
                   "--what-if=3D4[0D]=" + Hex2(moved)});
    ASSERT_TRUE(changed.exited && changed.status == 0) << changed.errors;

    const auto before = ReadIndexedPng(folder / "plain.png");
    const auto after = ReadIndexedPng(folder / "changed.png");
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->width, before->width);
    ASSERT_EQ(after->height, before->height);
    EXPECT_EQ(after->palette, before->palette);
    const unsigned width = before->width;
    for (unsigned y = 0; y + 1 < before->height; ++y) {
        ASSERT_TRUE(std::equal(after->indices.begin() + y * width,
                               after->indices.begin() + (y + 1) * width,
                               before->indices.begin() + (y + 1) * width))
            << "row " << y;
    }
}

} // namespace
} // namespace recorder_test
