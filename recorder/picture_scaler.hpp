// The adapter's picture at the size a recording asks for: whole-number
// enlargements keep every pixel's palette index; any other size goes through
// the window's sharp-bilinear scaler, crisp blocks with only their edges
// blended, in colours.
#pragma once

#include "emulator/frame.hpp"
#include "presentation/sharp_bilinear.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace recorder {

using presentation::Size;
using presentation::Xrgb;

class PictureScaler
{
  public:
    // Pictures of `source` pixels made `target` pixels large.
    PictureScaler(Size source, Size target);

    Size Target() const { return target_; }

    // Whether the target is whole multiples of the source both ways, so
    // that every output pixel is one source pixel.
    bool KeepsIndices() const { return keeps_indices_; }

    // The palette indices enlarged by whole numbers; only when KeepsIndices.
    void ScaleIndices(const emulator::Frame& frame, std::vector<uint8_t>& out) const;

    // The colours, sharp-bilinear; false when the frame is not of the
    // source size.
    bool ScaleColours(const emulator::Frame& frame, std::vector<Xrgb>& out);

  private:
    Size source_;
    Size target_;
    bool keeps_indices_ = false;
    presentation::SharpBilinear scaler_;
};

// The target size for a source picture: `scale` times the source, or, with
// `four_by_three`, `scale` times 320 x 240 in the monitor's 4:3 shape.
Size TargetSize(Size source, unsigned scale, bool four_by_three);

} // namespace recorder

namespace recorder {

// How a recording sizes its pictures.
struct Sizing
{
    unsigned scale = 1;
    bool four_by_three = false;
};

// A scaler for pictures of `frame`'s size at `sizing`, made at the first
// picture and again whenever the adapter's picture changes size.
class ScalerForFrames
{
  public:
    explicit ScalerForFrames(Sizing sizing) : sizing_(sizing) {}
    PictureScaler& For(const emulator::Frame& frame);

  private:
    Sizing sizing_;
    std::optional<PictureScaler> scaler_;
    Size source_;
};

} // namespace recorder
