/*
 * Steps the raster through emulated time one event at a time: a row to fetch, a retrace, or the
 * end of the frame. ScheduleNextEvent derives next_event_ from the frame, next_row_ and
 * retrace_done_, so it has to run after these change. RunEvents stops when a picture falls due,
 * and the beam goes on only once HandOnPicture has been called. Rows gather in scanning_, which
 * changes places with presented_ when a picture is shown at a retrace.
 */
#include "emulator/beam.hpp"

#include <algorithm>
#include <utility>

namespace emulator {

Beam::Beam(Vga& vga, Screen& screen) : vga_(vga), screen_(screen), scan_(screen.Pictures()) {}

void Beam::Restart(Picoseconds now)
{
    // Timing and epoch are set first, as the scheduling below reckons from both. The frame under
    // way is dropped without a picture, while the picture and retrace counts run on.
    timing_ = vga_.Timing();
    epoch_ = now;
    frame_index_ = 0;
    StartFrame();
    ScheduleNextEvent();
}

void Beam::SkipMissedFrames(Picoseconds now)
{
    const Picoseconds frame = timing_.Frame();
    if (now - FrameStart() > 2 * frame) {
        // The division rounds down to the frame that holds `now`: 3.5 frames after the epoch gives
        // index 3. The frames passed over count neither as pictures nor as retraces.
        frame_index_ = static_cast<uint64_t>((now - epoch_) / frame);
        StartFrame();
        ScheduleNextEvent();
    }
}

uint8_t Beam::StatusAt(Picoseconds now) const
{
    return emulator::StatusAt(timing_, now - epoch_);
}

Picoseconds Beam::NextStatusChange(Picoseconds now) const
{
    return epoch_ + emulator::NextStatusChange(timing_, now - epoch_);
}

bool Beam::IsRetraceEdge(Picoseconds change) const
{
    // Compares the status one picosecond earlier, so `change` has to be the exact moment of a
    // change. A change in other status bits alone gives false.
    const uint8_t before = StatusAt(change - 1);
    return ((StatusAt(change) ^ before) & input_status::VerticalRetrace) != 0;
}

Picoseconds Beam::NextRetraceStart(Picoseconds now) const
{
    if (timing_.retrace_lines == 0) {
        return now;
    }
    const Picoseconds frame = timing_.Frame();
    const Picoseconds since_epoch = now - epoch_;
    // Start of the frame holding `now`, plus the way to its retrace. With frames of 100 and the
    // retrace at 80, 230 gives 280; 280 itself gives 380, as the answer must lie after `now`.
    Picoseconds start = epoch_ + since_epoch - since_epoch % frame +
                        static_cast<Picoseconds>(timing_.retrace_start) * timing_.line;
    if (start <= now) {
        start += frame;
    }
    return start;
}

uint8_t Beam::ReadInputStatus(Picoseconds now)
{
    vga_.attribute.ResetFlipFlop();
    return StatusAt(now);
}

void Beam::BeforeModeSet(Picoseconds now)
{
    // The picture takes a number of its own, whether or not anyone sees it.
    const uint64_t number = handed_on_++;
    if (scan_ == Screen::Scan::None) {
        return;
    }
    // The frame being scanned is begun afresh after the mode set, so it
    // serves to hold the finished picture meanwhile. Its frame began at the
    // last retrace, as for any other picture.
    ScanWholePicture(vga_, scanning_, now);
    scanning_.number = number;
    scanning_.time = now;
    scanning_.frame_began = NextRetraceStart(now) - timing_.Frame();
    scanning_.time_of_day = time_of_day_;
    scanning_.handed_on = Frame::HandedOn::AtModeSet;
    scanning_.fetched_at_once = true;
    screen_.BeforeModeSet(scanning_);
}

bool Beam::RunEvents(Picoseconds now)
{
    while (next_event_ <= now) {
        if (next_row_ < RowsToFetch()) {
            ScanGraphicsRow(vga_, layout_, next_row_++, scanning_, next_event_);
        } else if (!retrace_done_ && timing_.retrace_lines > 0) {
            // next_event_ stays at the retrace, so calling again returns true again until
            // HandOnPicture sets retrace_done_.
            return true;
        } else {
            ++frame_index_;
            StartFrame();
        }
        ScheduleNextEvent();
    }
    return false;
}

void Beam::StartFrame()
{
    next_row_ = 0;
    retrace_done_ = false;
    // Mode and layout are taken once a frame, so the row count and spacing hold until the next
    // frame starts, even if registers change meanwhile.
    frame_is_graphics_ = !vga_.IsText();
    if (frame_is_graphics_) {
        layout_ = LayoutOf(vga_);
        BeginGraphicsFrame(layout_, scanning_);
    }
}

unsigned Beam::RowsToFetch() const
{
    // Zero rows sends the scheduling straight to the retrace; the picture is then scanned whole in
    // HandOnPicture.
    return frame_is_graphics_ && scan_ == Screen::Scan::AsTheBeamShows ? layout_.height : 0;
}

Picoseconds Beam::FrameStart() const
{
    return epoch_ + static_cast<Picoseconds>(frame_index_) * timing_.Frame();
}

void Beam::ScheduleNextEvent()
{
    const Picoseconds start = FrameStart();
    if (next_row_ < RowsToFetch()) {
        next_event_ =
            start + static_cast<Picoseconds>(next_row_ * layout_.lines_per_row) * timing_.line;
    } else if (!retrace_done_ && timing_.retrace_lines > 0) {
        next_event_ = start + static_cast<Picoseconds>(timing_.retrace_start) * timing_.line;
    } else {
        next_event_ = start + timing_.Frame();
    }
}

void Beam::PictureSoFar(Frame& out, Picoseconds now) const
{
    // The last picture is the base: its lower rows stay visible, and it is shown whole when no
    // graphics row has been fetched yet.
    out = presented_;
    out.number = handed_on_;
    out.time = now;
    out.frame_began = retraces_ > 0 ? presented_.time : FrameStart();
    out.handed_on = Frame::HandedOn::AtRetrace;
    out.fetched_at_once = false;
    out.time_of_day = time_of_day_;
    if (vga_.IsText() || !frame_is_graphics_ || next_row_ == 0) {
        return;
    }
    const unsigned width = scanning_.width;
    const unsigned rows = std::min(next_row_, scanning_.height);
    // Rows lie end to end in pixels, so old and new ones can share a picture only if the sizes
    // agree.
    if (out.kind != Frame::Kind::Graphics || out.width != width || out.height != scanning_.height) {
        // Nothing of the last picture fits below: the rows not yet drawn
        // are black.
        out.kind = Frame::Kind::Graphics;
        out.width = width;
        out.height = scanning_.height;
        out.pixels.assign(static_cast<size_t>(width) * out.height, 0);
        out.row_fetches.clear();
    }
    std::copy_n(scanning_.pixels.begin(), static_cast<size_t>(width) * rows, out.pixels.begin());
    std::vector<RowFetch> fetches(scanning_.row_fetches.begin(),
                                  scanning_.row_fetches.begin() + rows);
    // Keeps the fetch records in step with the pixels: new ones for the rows drawn, old ones for
    // those below.
    if (out.row_fetches.size() > rows) {
        fetches.insert(fetches.end(), out.row_fetches.begin() + rows, out.row_fetches.end());
    }
    out.row_fetches = std::move(fetches);
    ScanColours(vga_, out);
}

void Beam::HandOnPicture()
{
    // Saved first, because ScheduleNextEvent moves next_event_ on to the end of the frame.
    // retrace_done_ has to be set before that call, or the same retrace would be scheduled again.
    const Picoseconds time = next_event_;
    const uint64_t number = handed_on_++;
    ++retraces_;
    retrace_done_ = true;
    ScheduleNextEvent();
    if (scan_ == Screen::Scan::None) {
        return;
    }
    const bool at_once = vga_.IsText() || !frame_is_graphics_ || scan_ == Screen::Scan::Settled;
    if (vga_.IsText()) {
        ScanText(vga_, scanning_, time);
        ScanColours(vga_, scanning_);
    } else if (at_once) {
        // Settled pictures, or graphics switched on mid-frame: every row as
        // video memory holds it now.
        ScanWholePicture(vga_, scanning_, time);
    } else {
        ScanColours(vga_, scanning_);
    }
    scanning_.number = number;
    scanning_.time = time;
    scanning_.frame_began = time - timing_.Frame();
    scanning_.time_of_day = time_of_day_;
    scanning_.handed_on = Frame::HandedOn::AtRetrace;
    scanning_.fetched_at_once = at_once;
    // The finished picture changes places with the last one shown; every row
    // of the next is fetched afresh.
    std::swap(scanning_, presented_);
    screen_.Present(presented_);
}

} // namespace emulator
