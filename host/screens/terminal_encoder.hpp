// Turns the cells a terminal should show into the escape sequences that get
// it there from what it shows now: only changed cells are sent, and a colour
// is set only when it differs from the one in force.
#pragma once

#include "host/screens/terminal_colour.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

// One character cell: the upper and the lower pixel, as terminal colours
// (drawn with spaces, both the same).
struct CellColours
{
    uint32_t top = 0;
    uint32_t bottom = 0;
    bool operator==(const CellColours&) const = default;
};

// What cells are drawn with: upper- and lower-half blocks, two pixels a
// cell, where the locale's character set is UTF-8; elsewhere a space on its
// background colour, one pixel a cell (the picture then has half the rows,
// each pixel twice as tall).
enum class CellGlyphs : uint8_t
{
    HalfBlocks,
    Spaces
};

class ChangedCellEncoder
{
  public:
    explicit ChangedCellEncoder(CellGlyphs glyphs = CellGlyphs::HalfBlocks) : glyphs_(glyphs) {}

    // A new grid of `columns` x `rows` cells whose top left cell is the
    // terminal's (`left`, `top`), counted from 0: nothing is known to be on
    // the terminal yet. Allocates.
    void Resize(unsigned columns, unsigned rows, unsigned left = 0, unsigned top = 0);

    // The next picture, row by row; fill it, then call Encode.
    std::span<CellColours> Cells() { return next_; }
    unsigned Columns() const { return columns_; }
    unsigned Rows() const { return rows_; }

    // Appends to `out` what changes the terminal from the last encoded
    // picture to Cells(). The cursor and colours in force are not assumed
    // from one call to the next.
    void Encode(ColourDepth depth, std::string& out);

  private:
    struct Changed
    {
        uint64_t colours; // both colours, the darker-keyed first
        uint32_t index;
    };
    struct Pen
    {
        uint32_t foreground;
        uint32_t background;
        uint64_t cursor;
    };

    void EncodeInOrder(std::span<const Changed> cells, ColourDepth depth, std::string& out) const;
    void MoveTo(uint32_t index, Pen& pen, std::string& out) const;
    void DrawCell(uint32_t index, Pen& pen, ColourDepth depth, std::string& out) const;

    CellGlyphs glyphs_;
    unsigned columns_ = 0;
    unsigned rows_ = 0;
    unsigned left_ = 0;
    unsigned top_ = 0;
    std::vector<CellColours> shown_;
    std::vector<CellColours> next_;
    std::vector<Changed> changed_;
    std::vector<Changed> by_colour_;
    std::string alternative_;
};

} // namespace host
