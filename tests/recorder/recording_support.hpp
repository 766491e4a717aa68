// What the recorder tests check recordings against: the pictures the
// emulated adapter handed its screen, taken by a screen of the test's own,
// and the record program run as a user runs it.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/screen.hpp"
#include "runs/program_run.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace recorder_test {

struct Shown
{
    emulator::Frame frame;
    bool last_of_mode = false;
};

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

// Starts record as RunRecord does, standard error to `errors`, without
// waiting for it; -1 when it cannot be started.
pid_t StartRecord(const std::vector<std::string>& arguments,
                  const std::optional<std::vector<std::string>>& environment,
                  const std::string& before_exec, std::FILE* errors);

// What `file` holds, from its start.
std::string ReadAll(std::FILE* file);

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

// A folder of its own for each test, removed afterwards.
class ScratchFolder
{
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // The names of the entries in it, hidden ones too, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};

} // namespace recorder_test
