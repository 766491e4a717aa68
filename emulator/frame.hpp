// What the adapter shows: the picture handed to a screen at the start of
// every vertical retrace, in graphics or in text.
#pragma once

#include "display/pc.hpp"
#include "emulator/scanout_record.hpp"
#include "emulator/time.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace emulator {

struct Rgb
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    bool operator==(const Rgb&) const = default;
};

// A six-bit DAC level as an 8-bit intensity: 0 stays 0 and 63 becomes 255.
// Every screen expands colours this way.
constexpr uint8_t Expand6To8(uint8_t level)
{
    return static_cast<uint8_t>(level << 2 | level >> 4);
}

struct TextCell
{
    uint8_t character;
    uint8_t attribute;
    bool operator==(const TextCell&) const = default;
};

struct Frame
{
    enum class Kind : uint8_t
    {
        Graphics,
        Text
    };
    Kind kind = Kind::Text;
    // Pictures handed on since power-on before this one, at retraces and at
    // mode sets alike: each picture has a number of its own.
    uint64_t number = 0;
    Picoseconds time = 0; // emulated time at the start of the retrace
    // The start of the retrace that began this picture's frame: a frame
    // before `time` at a retrace; for a picture handed on at a mode set,
    // the last retrace before it.
    Picoseconds frame_began = 0;
    // The DOS clock as the program last read it before this picture, if it
    // did: what a run must be given to show the same pictures.
    std::optional<pc::TimeOfDay> time_of_day;

    // When the picture was handed on: at the start of a vertical retrace,
    // or just before a BIOS mode set (at `time`, off the retrace rhythm,
    // with no retrace to end its frame).
    enum class HandedOn : uint8_t
    {
        AtRetrace,
        AtModeSet
    };
    HandedOn handed_on = HandedOn::AtRetrace;
    // Every row fetched at `time` from video memory as it stood then, not
    // each row as the beam reached it.
    bool fetched_at_once = false;

    // Graphics: width x height pixel values, row by row, and the colour each
    // value shows through the DAC.
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> pixels;
    std::array<Rgb, 256> colours{};

    // Text: columns x rows cells, the sixteen attribute colours, the cursor.
    unsigned columns = 0;
    unsigned rows = 0;
    std::vector<TextCell> cells;
    std::array<Rgb, 16> text_colours{};
    bool cursor_visible = false;
    unsigned cursor_row = 0;
    unsigned cursor_column = 0;

    // What the scan-out fetched for each row (graphics) or line of
    // characters (text), in the order the beam fetched them.
    std::vector<RowFetch> row_fetches;

    uint8_t Pixel(unsigned x, unsigned y) const { return pixels[y * width + x]; }
    Rgb PixelColour(unsigned x, unsigned y) const { return colours[Pixel(x, y)]; }
    const TextCell& Cell(unsigned row, unsigned column) const
    {
        return cells[row * columns + column];
    }
};

} // namespace emulator
