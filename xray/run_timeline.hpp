// The whole run at a glance: one mark a picture for the run so far, each
// saying how many stores its frame made, when they began and ended against
// the retrace, and the lowest row at which the beam had overtaken them (the
// tear: below it the picture is whole, at and above it it shows stores of
// the frame before). The X-ray draws the marks as a strip of columns, and
// the probe reads one back.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "presentation/geometry.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace xray {

using presentation::Point;
using presentation::Rect;
using presentation::Size;

struct PictureMark
{
    uint64_t number = 0;
    uint32_t stores = 0; // in the picture's frame, within the memory window
    // The first and last store's time from the retrace that began the
    // frame; both 0 without stores.
    emulator::Picoseconds first = 0;
    emulator::Picoseconds last = 0;
    // The frame's length, and where the beam fetched the tear row, from the
    // same retrace.
    emulator::Picoseconds frame = 0;
    std::optional<unsigned> tear_row;
    emulator::Picoseconds tear_time = 0;
};

PictureMark MarkOf(const emulator::AdapterView& view);

class RunTimeline
{
  public:
    // The mark of `view`'s picture, a graphics one, once: a picture shown
    // again is not marked again.
    void Add(const emulator::AdapterView& view);
    const std::vector<PictureMark>& Marks() const { return marks_; }

  private:
    std::vector<PictureMark> marks_;
};

// The marks of the pictures up to `shown` drawn into `panel`, one column a
// picture, `shown` at the right: `fill` fills a rectangle, a handful of
// times a column.
void DrawTimeline(const RunTimeline& timeline, uint64_t shown, const Rect& panel,
                  const std::function<void(const Rect&, emulator::Rgb)>& fill);

// The picture whose column is at `x` of the panel drawn for `shown`, if any.
const PictureMark* MarkAt(const RunTimeline& timeline, uint64_t shown, const Rect& panel,
                          unsigned x);

// The probe's words for a mark.
std::vector<std::string> MarkLines(const PictureMark& mark);

} // namespace xray
