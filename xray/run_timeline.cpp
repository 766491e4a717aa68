/*
 * Reduces each picture's frame to one mark and draws the marks as a strip of columns one pixel
 * wide. MarkOf gathers a frame's placed stores, and RunTimeline::Add appends the result when its
 * picture number is a new highest, which keeps the marks sorted. DrawTimeline and MarkAt both take
 * their window from DrawnFor, whose binary search needs that order, so for the same `shown` and
 * panel the column drawn is the column probed.
 */
#include "xray/run_timeline.hpp"

#include "xray/xray_composer.hpp"
#include "xray/xray_words.hpp"

#include <algorithm>
#include <cstdio>

namespace xray {

namespace {

using emulator::Picoseconds;

// Of the panel's height, the lane of times; the rest shows the count.
constexpr unsigned CountLaneHeight = 6;

// Scales a time to a row of the lane, the frame's start at the top. Holding the time to frame - 1
// keeps the row inside the lane: with 10 rows and a frame of 1000, a time of 999 gives row 9, and
// so does 1000 or later.
unsigned LaneRow(Picoseconds time, Picoseconds frame, unsigned rows)
{
    // A frame without length would divide by zero and give clamp an upper bound below its lower
    // one.
    if (frame <= 0) {
        return 0;
    }
    const Picoseconds clamped = std::clamp<Picoseconds>(time, 0, frame - 1);
    return static_cast<unsigned>(clamped * rows / frame);
}

// The marks drawn for picture `shown`: those up to it, as many as the
// panel has columns, the last at the right.
struct Drawn
{
    size_t first;
    size_t end;
};

// `end` is one past the last mark numbered `shown` or lower, so a picture without a mark ends the
// strip at the mark before it. With 5 such marks and a panel 3 wide the range is 2 to 5; with 2
// marks it is 0 to 2, drawn from the left edge.
Drawn DrawnFor(const RunTimeline& timeline, uint64_t shown, const Rect& panel)
{
    const std::vector<PictureMark>& marks = timeline.Marks();
    const auto end =
        static_cast<size_t>(std::upper_bound(marks.begin(), marks.end(), shown,
                                             [](uint64_t number, const PictureMark& mark) {
                                                 return number < mark.number;
                                             }) -
                            marks.begin());
    return {end > panel.width ? end - panel.width : 0, end};
}

} // namespace

PictureMark MarkOf(const emulator::AdapterView& view)
{
    PictureMark mark;
    mark.number = view.picture.number;
    mark.frame = view.timing.Frame();
    const Picoseconds began = FrameBegan(view);
    const StorePlacer placer(view);
    bool any = false;
    for (const emulator::StoreEvent& store : view.stores) {
        const std::optional<StoreDot> dot = placer.Place(store);
        if (!dot) {
            continue;
        }
        ++mark.stores;
        const Picoseconds since = store.time - began;
        // The first placed store sets both ends, since a comparison with the default 0 would hold
        // `first` at 0.
        mark.first = any ? std::min(mark.first, since) : since;
        mark.last = any ? std::max(mark.last, since) : since;
        any = true;
        // Of the dots that missed this picture the lowest on the screen wins: rows 40, 90 and 60
        // leave 90. A dot off the picture has to be ruled out before its row is used to index
        // row_fetches.
        if (!dot->in_this_picture && !dot->off_picture &&
            (!mark.tear_row || dot->picture_row > *mark.tear_row)) {
            mark.tear_row = dot->picture_row;
            // When the beam fetched that row, on the frame's time.
            mark.tear_time = view.picture.row_fetches[dot->picture_row].time - began;
        }
    }
    return mark;
}

// A number equal to or below the last one is dropped, so going back to an earlier picture adds
// nothing, and a picture skipped once a later one is marked stays without a mark.
void RunTimeline::Add(const emulator::AdapterView& view)
{
    if (view.picture.kind == emulator::Frame::Kind::Graphics &&
        (marks_.empty() || view.picture.number > marks_.back().number)) {
        marks_.push_back(MarkOf(view));
    }
}

void DrawTimeline(const RunTimeline& timeline, uint64_t shown, const Rect& panel,
                  const std::function<void(const Rect&, emulator::Rgb)>& fill)
{
    const std::vector<PictureMark>& marks = timeline.Marks();
    const auto [first, end] = DrawnFor(timeline, shown, panel);
    const unsigned lane = panel.height > CountLaneHeight ? panel.height - CountLaneHeight : 0;
    // The bars are scaled to the largest count among the marks in the window, so a picture's bar
    // can change height as others enter or leave.
    uint32_t most = 1;
    for (size_t i = first; i < end; ++i) {
        most = std::max(most, marks[i].stores);
    }
    fill({panel.x, panel.y, panel.width, lane}, DisplayArea);
    for (size_t i = first; i < end; ++i) {
        const PictureMark& mark = marks[i];
        const auto x = panel.x + static_cast<unsigned>(i - first);
        if (mark.stores > 0) {
            const unsigned top = LaneRow(mark.first, mark.frame, lane);
            const unsigned bottom = LaneRow(mark.last, mark.frame, lane);
            fill({x, panel.y + top, 1, bottom - top + 1}, LabelColour);
            // The product is taken in 64 bits so that a large count cannot wrap. With `most` at
            // 4000, 2000 stores give 3 rows, and 100 give 0, raised to 1 so that a frame with
            // stores still shows.
            const unsigned height =
                std::max(1u, static_cast<unsigned>(uint64_t{mark.stores} * CountLaneHeight / most));
            fill({x, panel.Bottom() - height, 1, height}, LabelColour);
        }
        if (mark.tear_row) {
            fill({x, panel.y + LaneRow(mark.tear_time, mark.frame, lane), 1, 1}, NextPictureDot);
        }
    }
}

// The pointer goes into the timeline's own vector, so it holds only until the next Add. Columns
// right of the last mark give null.
const PictureMark* MarkAt(const RunTimeline& timeline, uint64_t shown, const Rect& panel,
                          unsigned x)
{
    const auto [first, end] = DrawnFor(timeline, shown, panel);
    return x < panel.width && first + x < end ? &timeline.Marks()[first + x] : nullptr;
}

std::vector<std::string> MarkLines(const PictureMark& mark)
{
    const auto number = static_cast<unsigned long long>(mark.number);
    if (mark.stores == 0) {
        return {Format("PICTURE %llu: NO STORES IN ITS FRAME", number)};
    }
    return {
        Format("PICTURE %llu: %u STORES, FROM %.3f TO %.3f MS AFTER THE RETRACE (A FRAME IS "
               "%.3f MS)",
               number, mark.stores, Milliseconds(mark.first), Milliseconds(mark.last),
               Milliseconds(mark.frame)),
        mark.tear_row ? Format("THE BEAM OVERTOOK THEM DOWN TO ROW %u (%.3f MS): ABOVE IT THE "
                               "PICTURE SHOWS THE FRAME BEFORE IN PART",
                               *mark.tear_row, Milliseconds(mark.tear_time))
                      : "NO TEAR: THE PICTURE SHOWS EVERY STORE OF ITS FRAME THAT LANDS IN IT",
    };
}

} // namespace xray
