// What the recorder tests check recordings against: the pictures the
// emulated adapter handed its screen, taken by a screen of the test's own,
// and the record program run as a user runs it.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/screen.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"
#include "tests/support/files.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace recorder_test {

using runs::Shown;
using testing_support::ReadFile;
using testing_support::ScratchFolder;

// Every graphics picture of a whole run, with the finished ones before mode
// sets, whose time lies in [from, to].
std::vector<Shown> AdapterPictures(runs::Program program, pc::TimeOfDay time_of_day,
                                   emulator::Screen::Scan scan, double from_seconds = 0,
                                   double to_seconds = 1e6);

struct Finished
{
    bool exited = false;
    int status = -1;
    std::string errors; // standard error
};

// Runs record with `arguments`; `environment` replaces the whole
// environment when given, `before_exec` is a shell prefix such as
// "trap '' XFSZ; ulimit -f 64;".
Finished RunRecord(const std::vector<std::string>& arguments,
                   const std::optional<std::vector<std::string>>& environment = std::nullopt,
                   const std::string& before_exec = {});

struct IndexedPng
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> indices;
    std::vector<emulator::Rgb> palette;
};

// A PNG read with libpng as stored: palette indices and the palette; empty
// when the file is not an 8-bit palette PNG.
std::optional<IndexedPng> ReadIndexedPng(const std::filesystem::path& path);

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};

} // namespace recorder_test
