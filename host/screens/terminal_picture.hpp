// The adapter's picture brought down to a terminal's cells. Each terminal
// pixel shows the brightest of the source pixels it stands for, so a star of
// one pixel survives any shrinking, while a smooth ramp stays a ramp (it
// only shifts by part of a terminal pixel). Outside the picture: black.
#pragma once

#include "emulator/frame.hpp"
#include "host/screens/terminal_colour.hpp"
#include "host/screens/terminal_encoder.hpp"
#include "host/screens/terminal_layout.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace host {

class TerminalPicture
{
  public:
    explicit TerminalPicture(ColourDepth depth, CellGlyphs glyphs = CellGlyphs::HalfBlocks)
        : depth_(depth), glyphs_(glyphs)
    {
    }

    // For a terminal of `columns` x `rows` cells and pictures of `width` x
    // `height` pixels; resizes the encoder to the cells drawn. Allocates.
    void LayOut(unsigned columns, unsigned rows, unsigned width, unsigned height,
                ChangedCellEncoder& encoder);

    // Whether the last layout was for pictures of this size.
    bool LaidOutFor(const emulator::Frame& frame) const
    {
        return frame.width == width_ && frame.height == height_;
    }

    // The frame's cells, into the encoder's next picture. The frame must be
    // a graphics frame of the size laid out for.
    void Compose(const emulator::Frame& frame, ChangedCellEncoder& encoder);

  private:
    void UpdateColours(const std::array<emulator::Rgb, 256>& colours);

    ColourDepth depth_;
    CellGlyphs glyphs_;
    unsigned width_ = 0;
    unsigned height_ = 0;
    std::vector<SourceSpan> column_spans_; // per grid column
    std::vector<SourceSpan> row_spans_;    // per grid pixel row
    // Every source row reduced to the grid's columns: the brightest key.
    std::vector<uint32_t> reduced_;
    // Per pixel value: brightness above, the value itself in the low byte.
    std::array<uint32_t, 256> keys_{};
    std::array<uint32_t, 256> terminal_colours_{};
    std::array<emulator::Rgb, 256> colours_seen_{};
    bool colours_known_ = false;
};

} // namespace host
