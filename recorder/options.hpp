// The record command line: which program, where to, and how.
#pragma once

#include "display/pc.hpp"
#include "emulator/hold_condition.hpp"
#include "recorder/picture_scaler.hpp"
#include "runs/capture.hpp"
#include "runs/programs.hpp"
#include "xray/what_if.hpp"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace recorder {

enum class OutputFormat : uint8_t
{
    Png,
    Folder,
    Gif,
    Mp4,
    WebM,
    Adapter // NAME.adapter: the adapter's state at the last picture
};

struct Options
{
    bool help = false;
    bool version = false;
    runs::Program program = runs::Program::Starfield;
    std::filesystem::path output;
    OutputFormat format = OutputFormat::Png;
    std::optional<pc::TimeOfDay> time_of_day; // the host's when empty
    Sizing sizing;
    bool settled = false;
    bool xray = false; // the X-ray of each picture instead of the picture
    // Registers the last picture is scanned out again under (PNG only).
    std::vector<xray::RegisterChange> what_if;
    runs::Span span;
    // Where the run is held and its moment written, from span.from on
    // (NAME.png, with --xray too, and NAME.adapter).
    std::optional<emulator::HoldCondition> stop_at;
};

// The arguments after the program name; throws a RecordError with the usage
// status naming what was wrong and what would be right.
Options ParseOptions(std::span<const char* const> arguments);

// What `record --help` prints.
std::string HelpText();

// "HH:MM:SS.hh"; empty when malformed.
std::optional<pc::TimeOfDay> ParseTimeOfDay(std::string_view text);

} // namespace recorder
