// Sharp-bilinear scaling on the CPU: the adapter's picture enlarged by whole
// numbers, then stretched linearly to the letterbox, straight into a buffer
// the window shows one to one.
//
// After the whole-number enlargement every source pixel is a block, so a
// linear sample only mixes two source pixels where it falls on a block's
// edge; everywhere else it takes one source pixel whole. Each axis is
// therefore planned once, when the sizes change, as a table of taps (two
// source pixels and a weight per output pixel), and most output rows repeat
// the one before them and are copied rather than computed.
#pragma once

#include "emulator/frame.hpp"
#include "presentation/picture_changes.hpp"
#include "presentation/window_geometry.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace presentation {

// A pixel as the window takes it: red, green and blue bytes in one word,
// blue lowest, the top byte unused.
using Xrgb = uint32_t;

constexpr Xrgb ToXrgb(emulator::Rgb colour)
{
    return Xrgb{colour.red} << 16 | Xrgb{colour.green} << 8 | colour.blue;
}

// Weights are in 256ths of the second source pixel.
constexpr unsigned FullWeight = 256;

// One output pixel along one axis: it takes `second` by `weight` / 256 and
// `first` by the rest. A weight of 0 means `first` alone, and then `second`
// equals `first`, so that equal taps give equal pixels.
struct Tap
{
    unsigned first = 0;
    unsigned second = 0;
    unsigned weight = 0;
    bool operator==(const Tap&) const = default;
};

// The taps of `target` output pixels showing `source` pixels that were
// enlarged by whole numbers to `prescaled` pixels: nearest neighbour when
// `prescaled` equals `target`, otherwise a linear sample of the enlarged
// line at each output pixel's centre. Reuses the vector's storage.
void PlanAxis(unsigned source, unsigned prescaled, unsigned target, std::vector<Tap>& taps);

// `first` and `second` mixed channel by channel, rounded to nearest.
Xrgb Blend(Xrgb first, Xrgb second, unsigned weight);

// One source row through the column taps: `out` holds `columns.size()`.
void ScaleRow(const Xrgb* source, std::span<const Tap> columns, Xrgb* out);

// Two scaled rows mixed pixel by pixel with one weight.
void BlendRows(const Xrgb* first, const Xrgb* second, unsigned weight, Xrgb* out, size_t count);

// The whole picture: tables and working rows set up by Prepare, so that
// Draw allocates nothing. Where whole numbers fill the output, Draw counts
// on the output still holding what it drew last and rewrites only the
// pixels of the picture that changed; Prepare and Forget drop that trust.
class SharpBilinear
{
  public:
    // For pictures of `picture` pixels shown as `plan` says.
    void Prepare(Size picture, const ScalePlan& plan);

    // The size Draw fills: the letterbox's picture area.
    Size Output() const;

    // Draws the frame's graphics into `out`, Output() pixels whose rows lie
    // `pitch` bytes apart. False, drawing nothing, when the frame is not
    // the size prepared for.
    bool Draw(const emulator::Frame& frame, std::byte* out, ptrdiff_t pitch);

    // The output no longer holds what Draw drew: the next Draw draws all.
    void Forget() { changes_.Forget(); }

    // The part of the output the last Draw wrote; empty when nothing changed.
    Rect Changed() const { return changed_; }

  private:
    // A source row through the palette and the column taps, kept for the
    // following output rows.
    struct ScaledRow
    {
        static constexpr unsigned None = ~0u;
        unsigned row = None;
        std::vector<Xrgb> pixels;
    };

    // Row `row` of the frame scaled across; `keep` names a row that must
    // stay cached because the caller still holds it.
    const Xrgb* Scaled(const emulator::Frame& frame, unsigned row, unsigned keep);

    // Where whole numbers fill the output: every source pixel a block,
    // written straight into the output, with no taps to follow.
    void DrawBlocks(const emulator::Frame& frame, std::byte* out, ptrdiff_t pitch);

    Size picture_;
    Size block_; // the whole-number enlargement, or 0 x 0 where a filter is needed
    PictureChanges changes_;
    Rect changed_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    std::array<Xrgb, 256> palette_{};
    std::vector<Xrgb> line_;    // one source row in colours
    std::vector<Xrgb> blended_; // the last row mixed from two
    ScaledRow scaled_[2];
};

} // namespace presentation
