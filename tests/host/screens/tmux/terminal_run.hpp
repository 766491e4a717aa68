// Whole runs of the programs in a tmux pane, as a user starts them from a
// shell: the pane read back through the model terminal, the exit status the
// shell saw, and the state the terminal is left in.
#pragma once

#include "emulator/frame.hpp"
#include "runs/program_run.hpp"
#include "tests/host/screens/terminal_model.hpp"
#include "tests/host/screens/tmux/tmux_pane.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace terminal_test {

using namespace std::chrono_literals;

// Where the build put the program.
inline std::string PathOf(runs::Program program)
{
    return std::string(PROGRAM_DIR) + "/" + std::string(runs::NameOf(program));
}

// Upper bounds on waits for what a run shows: far beyond what an idle
// machine needs, so that a busy one passes too.
inline constexpr auto PictureLimit = 30s;
inline constexpr auto ExitLimit = 60s;

inline constexpr unsigned Columns = 160;
inline constexpr unsigned Rows = 50;
// The 4:3 picture in 160 x 50 cells: 133 columns from column 13, all rows.
inline constexpr unsigned PictureLeft = 13;
inline constexpr unsigned PictureRight = PictureLeft + 133;
inline constexpr uint32_t Black = 0x000000;
inline constexpr uint32_t Black256 = 16;

// A colour as the model terminal reads it: 0xRRGGBB.
inline uint32_t Packed(uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

inline uint32_t Shown(uint8_t red, uint8_t green, uint8_t blue)
{
    using emulator::Expand6To8;
    const auto level = [](uint8_t component) { return Expand6To8(component & 0x3F); };
    return Packed(level(red), level(green), level(blue));
}

inline bool IsGreyRampLevel(uint32_t colour)
{
    for (uint8_t level = 0; level < 64; ++level) {
        if (colour == Shown(level, level, level)) {
            return true;
        }
    }
    return false;
}

inline TerminalModel Read(TmuxPane& pane, unsigned columns, unsigned rows)
{
    TerminalModel model(columns, rows);
    model.Feed(pane.Capture());
    return model;
}

// Each pixel of the cells in [first_row, end_row) x [first_column, end_column).
template <typename Check>
void ForEachPixel(const TerminalModel& model, unsigned first_column, unsigned end_column,
                  unsigned first_row, unsigned end_row, Check check)
{
    for (unsigned row = first_row; row < end_row; ++row) {
        for (unsigned column = first_column; column < end_column; ++column) {
            check(model.At(column, row).Top(), column, 2 * row);
            check(model.At(column, row).Bottom(), column, 2 * row + 1);
        }
    }
}

// Reads the pane until what it shows satisfies `shows`, within `limit`:
// the last reading, which the caller checks in full.
template <typename Shows>
TerminalModel WaitForPicture(TmuxPane& pane, unsigned columns, unsigned rows, Shows shows,
                             std::chrono::milliseconds limit = PictureLimit)
{
    TerminalModel model = Read(pane, columns, rows);
    TmuxPane::WaitUntil(
        [&] {
            model = Read(pane, columns, rows);
            return shows(model);
        },
        limit);
    return model;
}

// Some stars drawn: grey-ramp pixels other than black.
inline bool ShowsStars(const TerminalModel& model, unsigned columns, unsigned rows)
{
    unsigned grey = 0;
    ForEachPixel(model, 0, columns, 0, rows, [&](uint32_t colour, unsigned, unsigned) {
        grey += colour != Black && IsGreyRampLevel(colour) ? 1 : 0;
    });
    return grey > 20;
}

inline void WaitForStars(TmuxPane& pane)
{
    WaitForPicture(pane, Columns, Rows,
                   [](const TerminalModel& model) { return ShowsStars(model, Columns, Rows); });
}

// What keeps `model` from being a whole starfield picture in a pane of
// Columns x Rows (grey stars inside the picture on black, nothing else);
// empty when nothing does.
inline std::string StarfieldFault(const TerminalModel& model)
{
    std::ostringstream fault;
    unsigned black = 0;
    unsigned grey = 0;
    ForEachPixel(model, 0, Columns, 0, Rows, [&](uint32_t colour, unsigned x, unsigned y) {
        if (colour == Black) {
            ++black;
        } else if (x >= PictureLeft && x < PictureRight && IsGreyRampLevel(colour)) {
            ++grey;
        } else if (fault.tellp() == 0) {
            fault << "colour " << std::hex << colour << std::dec << " at " << x << "," << y;
        }
    });
    if (fault.tellp() == 0 && grey <= 20) {
        fault << "only " << grey << " star pixels";
    }
    // Every star shows (the brightest pixel of each area): about one pixel
    // in ten lit, never most of them.
    if (fault.tellp() == 0 && black <= 3 * Columns * Rows * 2 / 4) {
        fault << "only " << black << " black pixels";
    }
    return fault.str();
}

// The pane comes to show a whole starfield picture. The terminal draws a
// picture over many reads, darkest colours first, so one reading may catch
// the brighter stars of a fresh screen not yet drawn.
inline void ExpectStarfield(TmuxPane& pane)
{
    const TerminalModel frame = WaitForPicture(pane, Columns, Rows, [](const TerminalModel& model) {
        return StarfieldFault(model).empty();
    });
    EXPECT_EQ(StarfieldFault(frame), "") << pane.Capture();
}

// A shell prompt on the first row and nothing below it: the screen a run
// leaves when it restores the terminal.
inline bool ShowsClearedScreen(const TerminalModel& model, unsigned rows)
{
    if (model.RowText(0) != "$") {
        return false;
    }
    for (unsigned row = 1; row < rows; ++row) {
        if (!model.RowText(row).empty()) {
            return false;
        }
    }
    return true;
}

class TerminalRun : public ::testing::Test
{
  protected:
    void Start(TmuxPane& pane, runs::Program program) { Start(pane, PathOf(program)); }
    void Start(TmuxPane& pane, const std::string& program)
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        status_file_ = ::testing::TempDir() + "terminal_status_" + name;
        std::remove(status_file_.c_str());
        pane.Type(program + "; echo $? > " + status_file_);
        ASSERT_TRUE(
            TmuxPane::WaitUntil([&] { return pane.Query("#{alternate_on}") == "1"; }, PictureLimit))
            << "the program never entered graphics";
    }
    std::string WaitForStatus(std::chrono::seconds limit)
    {
        std::string status;
        TmuxPane::WaitUntil(
            [&] {
                std::ifstream file(status_file_);
                return static_cast<bool>(std::getline(file, status));
            },
            limit);
        return status;
    }
    // Nothing of the run stays in the temporary folder.
    void TearDown() override
    {
        if (!status_file_.empty()) {
            std::remove(status_file_.c_str());
        }
    }
    static void ExpectUsableTerminal(TmuxPane& pane)
    {
        EXPECT_EQ(pane.Query("#{alternate_on}"), "0");
        EXPECT_EQ(pane.Query("#{cursor_flag}"), "1");
    }

    std::string status_file_;
};

} // namespace terminal_test
