#include "presentation/picture_changes.hpp"

#include <algorithm>
#include <cstring>

namespace presentation {

namespace {

using Word = uint64_t;
constexpr unsigned WordBytes = sizeof(Word);

Word Load(const uint8_t* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Where the row differs from the one before, when the colours are the same:
// most rows are equal or differ away from their ends, so a whole-row
// compare first, then a walk in from each end, a word at a time while it
// can.
Span IndexSpan(const uint8_t* now, const uint8_t* before, unsigned width)
{
    if (std::memcmp(now, before, width) == 0) {
        return {};
    }
    unsigned begin = 0;
    while (begin + WordBytes <= width && Load(now + begin) == Load(before + begin)) {
        begin += WordBytes;
    }
    while (now[begin] == before[begin]) {
        ++begin;
    }
    unsigned end = width;
    while (end >= begin + WordBytes &&
           Load(now + end - WordBytes) == Load(before + end - WordBytes)) {
        end -= WordBytes;
    }
    while (now[end - 1] == before[end - 1]) {
        --end;
    }
    return {begin, end};
}

// The same where some colours changed: a pixel of a recoloured index
// differs even where its index stayed.
Span RecolouredSpan(const uint8_t* now, const uint8_t* before, unsigned width,
                    const std::array<bool, 256>& recoloured)
{
    const auto differs = [&](unsigned x) { return now[x] != before[x] || recoloured[now[x]]; };
    unsigned begin = 0;
    while (begin < width && !differs(begin)) {
        ++begin;
    }
    unsigned end = width;
    while (end > begin && !differs(end - 1)) {
        --end;
    }
    return begin == end ? Span{} : Span{begin, end};
}

} // namespace

void PictureChanges::Compare(const emulator::Frame& frame)
{
    const size_t count = size_t{frame.width} * frame.height;
    const bool whole =
        !known_ || frame.width != width_ || frame.height != height_ || frame.pixels.size() < count;
    rows_.assign(frame.height, whole ? Span{0, frame.width} : Span{});
    if (!whole) {
        std::array<bool, 256> recoloured{};
        bool any_recoloured = false;
        for (size_t i = 0; i < colours_.size(); ++i) {
            recoloured[i] = frame.colours[i] != colours_[i];
            any_recoloured = any_recoloured || recoloured[i];
        }
        for (unsigned row = 0; row < frame.height; ++row) {
            const uint8_t* now = frame.pixels.data() + size_t{row} * frame.width;
            const uint8_t* before = pixels_.data() + size_t{row} * frame.width;
            rows_[row] = any_recoloured ? RecolouredSpan(now, before, frame.width, recoloured)
                                        : IndexSpan(now, before, frame.width);
        }
    }
    // Kept for the next compare: only the spans that changed need copying.
    if (whole) {
        pixels_.assign(frame.pixels.begin(), frame.pixels.begin() + static_cast<ptrdiff_t>(count));
    } else {
        for (unsigned row = 0; row < frame.height; ++row) {
            const size_t at = size_t{row} * frame.width + rows_[row].begin;
            std::memcpy(pixels_.data() + at, frame.pixels.data() + at,
                        rows_[row].end - rows_[row].begin);
        }
    }
    width_ = frame.width;
    height_ = frame.height;
    known_ = true;
    colours_ = frame.colours;
}

} // namespace presentation
