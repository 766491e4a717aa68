/*
 * Works out how large recorded pictures are and enlarges them, by copying bytes where both factors
 * are whole and through the sharp-bilinear scaler otherwise. A caller gets its PictureScaler from
 * ScalerForFrames::For, asks KeepsIndices, then calls ScaleIndices or ScaleColours. The scaling
 * plan is prepared once in the constructor, so a scaler fits one source size.
 */
#include "recorder/picture_scaler.hpp"

#include <algorithm>
#include <cstring>

namespace recorder {

PictureScaler::PictureScaler(Size source, Size target) : source_(source), target_(target)
{
    // The zero tests come first because a remainder by zero is undefined. 320 x 200 to 1600 x 1200
    // passes with factors 5 and 6; to 960 x 720 it fails, as 720 is no multiple of 200.
    keeps_indices_ = source.width != 0 && source.height != 0 && target.width % source.width == 0 &&
                     target.height % source.height == 0;
    presentation::ScalePlan plan;
    plan.target = {0, 0, target.width, target.height};
    if (source.width != 0 && source.height != 0) {
        // The largest whole enlargement that fits, at least 1: for 960 x 720 from 320 x 200 this
        // is 960 x 600, and smoothing makes up the rest.
        plan.prescaled = {source.width * std::max(1u, target.width / source.width),
                          source.height * std::max(1u, target.height / source.height)};
    }
    plan.smooth = plan.prescaled != target;
    scaler_.Prepare(source, plan);
}

// The frame must have the source size: out is sized from the target, while the loops run over the
// frame's own width and height.
void PictureScaler::ScaleIndices(const emulator::Frame& frame, std::vector<uint8_t>& out) const
{
    const size_t width = target_.width;
    const size_t across = target_.width / source_.width;
    const size_t down = target_.height / source_.height;
    out.resize(width * target_.height);
    uint8_t* row = out.data();
    for (unsigned y = 0; y < frame.height; ++y) {
        const uint8_t* source = &frame.pixels[y * frame.width];
        if (across == 1) {
            std::memcpy(row, source, frame.width);
        } else {
            for (size_t x = 0; x < frame.width; ++x) {
                std::memset(row + x * across, source[x], across);
            }
        }
        // The first row is already enlarged sideways, so the other down - 1 rows are plain copies
        // of it.
        for (size_t copy = 1; copy < down; ++copy) {
            std::memcpy(row + copy * width, row, width);
        }
        row += down * width;
    }
}

bool PictureScaler::ScaleColours(const emulator::Frame& frame, std::vector<Xrgb>& out)
{
    out.resize(size_t{target_.width} * target_.height);
    return scaler_.Draw(frame, reinterpret_cast<std::byte*>(out.data()),
                        static_cast<ptrdiff_t>(target_.width) * ptrdiff_t{sizeof(Xrgb)});
}

Size TargetSize(Size source, unsigned scale, bool four_by_three)
{
    if (!four_by_three) {
        return {source.width * scale, source.height * scale};
    }
    // The monitor's shape at the source's width: 320 wide, 240 high.
    return {source.width * scale, source.width * 3 / 4 * scale};
}

} // namespace recorder

namespace recorder {

PictureScaler& ScalerForFrames::For(const emulator::Frame& frame)
{
    const Size source{frame.width, frame.height};
    // A change of size destroys the old scaler, so a reference returned earlier must not be kept
    // across calls.
    if (!scaler_ || source != source_) {
        source_ = source;
        scaler_.emplace(source, TargetSize(source, sizing_.scale, sizing_.four_by_three));
    }
    return *scaler_;
}

} // namespace recorder
