/*
 * Turns a palette-indexed frame into rows of Xrgb pixels by one of two paths, chosen in Prepare
 * through block_. With a block size set, DrawBlocks asks changes_ which spans differ and rewrites
 * just those in the output. Otherwise Draw walks the row taps: Scaled takes a source row through
 * palette_ and the column taps into one of two cached slots, BlendRows mixes two such rows into
 * blended_, and the finished row is copied out. Prepare has to come before Draw, as it plans both
 * axes and sizes the working rows.
 */
#include "presentation/sharp_bilinear.hpp"

#include <algorithm>
#include <cstring>

namespace presentation {

namespace {

constexpr unsigned ChannelBits = 8;
constexpr Xrgb ChannelMax = (1u << ChannelBits) - 1;
constexpr unsigned RedShift = 16;
constexpr unsigned GreenShift = 8;
constexpr unsigned BlueShift = 0;
constexpr unsigned WeightBits = 8;
// Mix and BlendRows divide by shifting WeightBits, which is a division by FullWeight only while
// the two agree.
static_assert(FullWeight == 1u << WeightBits);

constexpr Xrgb Channel(Xrgb pixel, unsigned shift)
{
    return pixel >> shift & ChannelMax;
}

// Never leaves the range between the two levels: the weights sum to a
// whole and the half added for rounding is lost in the shift.
constexpr Xrgb Mix(Xrgb first, Xrgb second, unsigned weight, unsigned shift)
{
    // Levels 255 and 0 at weight 128 give (255 * 128 + 0 + 128) >> 8 = 128.
    const Xrgb level = (Channel(first, shift) * (FullWeight - weight) +
                        Channel(second, shift) * weight + FullWeight / 2) >>
                       WeightBits;
    return level << shift;
}

// One source row through the palette, each pixel `Across` times: the
// common enlargements get a loop of their own, which the compiler unrolls.
template <unsigned Across>
void EnlargeRow(const uint8_t* indices, size_t count, const std::array<Xrgb, 256>& palette,
                Xrgb* out)
{
    for (size_t x = 0; x < count; ++x) {
        const Xrgb colour = palette[indices[x]];
        for (unsigned copy = 0; copy < Across; ++copy) {
            *out++ = colour;
        }
    }
}

void EnlargeRow(const uint8_t* indices, size_t count, unsigned across,
                const std::array<Xrgb, 256>& palette, Xrgb* out)
{
    switch (across) {
    case 1:
        return EnlargeRow<1>(indices, count, palette, out);
    case 2:
        return EnlargeRow<2>(indices, count, palette, out);
    case 3:
        return EnlargeRow<3>(indices, count, palette, out);
    case 4:
        return EnlargeRow<4>(indices, count, palette, out);
    case 5:
        return EnlargeRow<5>(indices, count, palette, out);
    default:
        for (size_t x = 0; x < count; ++x) {
            out = std::fill_n(out, across, palette[indices[x]]);
        }
    }
}

} // namespace

// Expects `prescaled` to be a whole multiple of `source`, so that dividing a position by the
// factor gives a source pixel in range. Source 2, prescaled 4 and target 5 give a factor of 2 and
// a denominator of 10. Output pixel 2 has numerator 5 * 4 - 5 = 15, so it lies at 1 with remainder
// 5: between enlarged pixels 1 and 2, which are source pixels 0 and 1, at weight 128.
void PlanAxis(unsigned source, unsigned prescaled, unsigned target, std::vector<Tap>& taps)
{
    taps.clear();
    if (source == 0 || prescaled < source || target == 0) {
        return;
    }
    const int64_t factor = prescaled / source;
    const int64_t last = int64_t{prescaled} - 1;
    // Output pixel i samples the enlarged line at ((2i + 1) P - T) / 2T,
    // its centre in the enlarged line's pixel coordinates; kept as a
    // fraction so that exact scales come out exact.
    const int64_t denominator = 2 * int64_t{target};
    for (int64_t i = 0; i < target; ++i) {
        const int64_t numerator = (2 * i + 1) * prescaled - target;
        int64_t at = 0;
        int64_t remainder = 0;
        // The first centres can fall before the enlarged line's first centre when the target is
        // the larger; they stay at position 0.
        if (numerator > 0) {
            at = numerator / denominator;
            remainder = numerator % denominator;
        }
        // There is no enlarged pixel after the last to mix with, so the position stops there with
        // no remainder. `second` may then be one past the source, but the zero weight below
        // replaces it with `first`.
        if (at >= last) {
            at = last;
            remainder = 0;
        }
        const auto weight =
            static_cast<unsigned>((remainder * FullWeight + denominator / 2) / denominator);
        Tap tap{static_cast<unsigned>(at / factor), static_cast<unsigned>((at + 1) / factor),
                weight};
        // Rounding can lift a remainder just short of the denominator to the full 256, which means
        // `second` alone.
        if (tap.weight == FullWeight) {
            tap.first = tap.second;
        }
        // Both neighbours often lie in the same block, where any weight gives the same colour. One
        // form for all such taps lets Draw find equal output rows by comparing taps, and lets
        // ScaleRow skip the blend.
        if (tap.weight == 0 || tap.weight == FullWeight || tap.first == tap.second) {
            tap.second = tap.first;
            tap.weight = 0;
        }
        taps.push_back(tap);
    }
}

Xrgb Blend(Xrgb first, Xrgb second, unsigned weight)
{
    return Mix(first, second, weight, RedShift) | Mix(first, second, weight, GreenShift) |
           Mix(first, second, weight, BlueShift);
}

void ScaleRow(const Xrgb* source, std::span<const Tap> columns, Xrgb* out)
{
    for (const Tap& tap : columns) {
        const Xrgb first = source[tap.first];
        *out++ = tap.weight == 0 ? first : Blend(first, source[tap.second], tap.weight);
    }
}

void BlendRows(const Xrgb* first, const Xrgb* second, unsigned weight, Xrgb* out, size_t count)
{
    // Byte by byte, each byte a channel: the same sums as Blend, in 16-bit
    // lanes (255 * 256 + 128 fits), which the compiler turns into wide
    // vector multiplies. The unused top byte mixes 0 with 0.
    const auto* a = reinterpret_cast<const uint8_t*>(first);
    const auto* b = reinterpret_cast<const uint8_t*>(second);
    auto* mixed = reinterpret_cast<uint8_t*>(out);
    const auto keep = static_cast<uint16_t>(FullWeight - weight);
    const auto take = static_cast<uint16_t>(weight);
    for (size_t i = 0; i < count * sizeof(Xrgb); ++i) {
        const auto sum = static_cast<uint16_t>(a[i] * keep + b[i] * take + FullWeight / 2);
        mixed[i] = static_cast<uint8_t>(sum >> WeightBits);
    }
}

void SharpBilinear::Prepare(Size picture, const ScalePlan& plan)
{
    // The remembered picture says nothing about an output laid out for new sizes, so the next
    // block draw has to write every row.
    changes_.Forget();
    changed_ = {};
    picture_ = picture;
    block_ = {};
    // Blocks need the whole-number enlargement to fill the target exactly. A 320 x 200 picture
    // with a 1600 x 1200 target gets blocks of 5 x 6; otherwise block_ stays 0 x 0 and Draw
    // follows the taps.
    if (!plan.smooth && picture.width != 0 && picture.height != 0 &&
        plan.prescaled == Size{plan.target.width, plan.target.height}) {
        block_ = {plan.prescaled.width / picture.width, plan.prescaled.height / picture.height};
    }
    PlanAxis(picture.width, plan.prescaled.width, plan.target.width, columns_);
    PlanAxis(picture.height, plan.prescaled.height, plan.target.height, rows_);
    line_.assign(picture.width, 0);
    blended_.assign(columns_.size(), 0);
    for (ScaledRow& scaled : scaled_) {
        scaled.row = ScaledRow::None;
        scaled.pixels.assign(columns_.size(), 0);
    }
}

Size SharpBilinear::Output() const
{
    return {static_cast<unsigned>(columns_.size()), static_cast<unsigned>(rows_.size())};
}

bool SharpBilinear::Draw(const emulator::Frame& frame, std::byte* out, ptrdiff_t pitch)
{
    // Checked before any pixel is read, because the taps and line_ were sized for picture_ and
    // would index past a smaller frame.
    if (frame.width != picture_.width || frame.height != picture_.height ||
        frame.pixels.size() < size_t{picture_.width} * picture_.height) {
        return false;
    }
    for (size_t i = 0; i < palette_.size(); ++i) {
        palette_[i] = ToXrgb(frame.colours[i]);
    }
    if (block_.width != 0) {
        DrawBlocks(frame, out, pitch);
        return true;
    }
    changed_ = {0, 0, Output().width, Output().height};
    // Slots are known by row number alone, so rows cached from the last frame would pass for this
    // one's.
    for (ScaledRow& scaled : scaled_) {
        scaled.row = ScaledRow::None;
    }
    const size_t row_bytes = columns_.size() * sizeof(Xrgb);
    const Xrgb* shown = nullptr;
    Tap shown_tap;
    // With 200 source rows enlarged to 400 for 480 output rows, output rows 0 and 1 both have the
    // tap {0, 0, 0} and share one computed row; row 2 has {0, 1, 149} and needs a blend.
    for (const Tap& tap : rows_) {
        // Output rows with the same taps are the same pixels.
        if (shown == nullptr || tap != shown_tap) {
            shown = Scaled(frame, tap.first, ScaledRow::None);
            if (tap.weight != 0) {
                // Naming tap.first as the row to keep stops this call from overwriting the slot
                // that `shown` points into.
                const Xrgb* second = Scaled(frame, tap.second, tap.first);
                BlendRows(shown, second, tap.weight, blended_.data(), columns_.size());
                shown = blended_.data();
            }
            shown_tap = tap;
        }
        std::memcpy(out, shown, row_bytes);
        out += pitch;
    }
    return true;
}

void SharpBilinear::DrawBlocks(const emulator::Frame& frame, std::byte* out, ptrdiff_t pitch)
{
    // Compare also stores this frame as the one to compare with next, so each span it reports must
    // be drawn now or the output falls behind.
    changes_.Compare(frame);
    // The bounds start inside out so that the first changed row sets them all; `bottom` still 0 at
    // the end means that no row changed.
    unsigned left = picture_.width;
    unsigned right = 0;
    unsigned top = picture_.height;
    unsigned bottom = 0;
    const uint8_t* indices = frame.pixels.data();
    for (unsigned row = 0; row < picture_.height; ++row, indices += picture_.width) {
        std::byte* row_out = out + static_cast<ptrdiff_t>(row) * block_.height * pitch;
        const Span span = changes_.Rows()[row];
        if (span.Empty()) {
            continue;
        }
        left = std::min(left, span.begin);
        right = std::max(right, span.end);
        top = std::min(top, row);
        bottom = row + 1;
        // The window's rows are word-aligned: written in place, then copied.
        auto* first = reinterpret_cast<Xrgb*>(row_out) + size_t{span.begin} * block_.width;
        EnlargeRow(indices + span.begin, span.end - span.begin, block_.width, palette_, first);
        const size_t bytes = size_t{span.end - span.begin} * block_.width * sizeof(Xrgb);
        for (unsigned copy = 1; copy < block_.height; ++copy) {
            std::memcpy(reinterpret_cast<std::byte*>(first) + static_cast<ptrdiff_t>(copy) * pitch,
                        first, bytes);
        }
    }
    // One box round all the changed spans, in output pixels. Columns 10 up to 12 changed on row 3
    // alone, with 5 x 6 blocks, give {50, 18, 10, 6}.
    changed_ = bottom == 0 ? Rect{}
                           : Rect{left * block_.width, top * block_.height,
                                  (right - left) * block_.width, (bottom - top) * block_.height};
}

const Xrgb* SharpBilinear::Scaled(const emulator::Frame& frame, unsigned row, unsigned keep)
{
    // For taps {0, 0}, {0, 1}, {1, 1}, {1, 2}, row 0 goes to slot 1, row 1 to slot 0, and row 2
    // replaces row 0 in slot 1 while row 1 is kept. A returned pointer holds its row only until a
    // later call reuses the slot.
    for (ScaledRow& scaled : scaled_) {
        if (scaled.row == row) {
            return scaled.pixels.data();
        }
    }
    // Rows come in order, so the slot not kept is the one done with.
    ScaledRow& slot = scaled_[0].row == keep ? scaled_[1] : scaled_[0];
    const uint8_t* indices = frame.pixels.data() + static_cast<size_t>(row) * line_.size();
    for (size_t x = 0; x < line_.size(); ++x) {
        line_[x] = palette_[indices[x]];
    }
    ScaleRow(line_.data(), columns_, slot.pixels.data());
    slot.row = row;
    return slot.pixels.data();
}

} // namespace presentation
