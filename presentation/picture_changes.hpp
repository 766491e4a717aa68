// What changed in a picture since the one before it, row by row: the span
// of each row whose colours differ, so that a screen that keeps what it
// drew redraws only that. A pixel differs where its index differs or where
// the colour behind its index does.
#pragma once

#include "emulator/frame.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace presentation {

// Columns `begin` up to `end` of one row; empty when they are equal.
struct Span
{
    unsigned begin = 0;
    unsigned end = 0;
    bool Empty() const { return begin == end; }
    bool operator==(const Span&) const = default;
};

class PictureChanges
{
  public:
    // The screen no longer holds the last picture: the next one is all new.
    void Forget() { known_ = false; }

    // Compares the frame's graphics with the last picture compared, and
    // keeps them for the next. One span a row, each whole after Forget or
    // when the size changed.
    void Compare(const emulator::Frame& frame);

    std::span<const Span> Rows() const { return rows_; }

  private:
    std::vector<uint8_t> pixels_;
    std::array<emulator::Rgb, 256> colours_{};
    unsigned width_ = 0;
    unsigned height_ = 0;
    bool known_ = false;
    std::vector<Span> rows_;
};

} // namespace presentation
