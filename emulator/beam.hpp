// The beam: where the adapter's raster is at every moment of emulated time,
// derived from the registers. As it reaches each line it fetches that row of
// the picture from video memory; at the start of every vertical retrace it
// hands the finished picture to the screen, once the bus has kept pace with
// that moment. Input Status 1 reads back where it is.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/screen.hpp"
#include "emulator/vga.hpp"
#include "emulator/vga_scanout.hpp"
#include "emulator/vga_timing.hpp"

#include <cstdint>
#include <optional>

namespace emulator {

class Beam
{
  public:
    Beam(Vga& vga, Screen& screen);
    Beam(const Beam&) = delete;
    Beam& operator=(const Beam&) = delete;

    // Starts a new frame at `now` with the timing the registers give: after
    // a mode set, or a register write that changed the timing.
    void Restart(Picoseconds now);
    void AfterRegisterWrite(Picoseconds now)
    {
        if (vga_.Timing() != timing_) {
            Restart(now);
        }
    }

    // Fetches the rows due by `now`, up to the next picture: true when it
    // stopped at a picture due by `now` (at NextEvent()), which
    // HandOnPicture then hands on.
    bool RunTo(Picoseconds now) { return now >= next_event_ && RunEvents(now); }
    Picoseconds NextEvent() const { return next_event_; }
    void HandOnPicture();

    // Frames the host was too busy to run are skipped, not replayed: when
    // `now` lies more than two frames past the frame under way, the beam
    // goes on from the frame `now` falls in.
    void SkipMissedFrames(Picoseconds now);

    // Input Status 1 at `now`, the first moment after `now` at which it
    // changes, and whether that change starts or ends a vertical retrace.
    uint8_t StatusAt(Picoseconds now) const;
    Picoseconds NextStatusChange(Picoseconds now) const;
    bool IsRetraceEdge(Picoseconds change) const;
    // The first start of a vertical retrace after `now`; `now` when the
    // timing has no retrace.
    Picoseconds NextRetraceStart(Picoseconds now) const;

    // A CPU read of Input Status 1; it also sends the attribute controller's
    // flip-flop back to its index.
    uint8_t ReadInputStatus(Picoseconds now);

    // Before a BIOS mode set: the old mode's last picture, finished from
    // video memory as it stands, goes to the screen.
    void BeforeModeSet(Picoseconds now);

    // The DOS clock as the program read it: every picture from here on
    // carries it.
    void TimeOfDayRead(pc::TimeOfDay time_of_day) { time_of_day_ = time_of_day; }

    const BeamTiming& Timing() const { return timing_; }
    Picoseconds Epoch() const { return epoch_; } // start of the first frame at this timing
    uint64_t Retraces() const { return retraces_; }
    const Frame& LastPicture() const { return presented_; }
    // The frame under way: the rows fetched so far.
    const Frame& PictureUnderWay() const { return scanning_; }
    // What the monitor shows at `now`, the beam having run to it: the rows
    // fetched so far in this frame, the last picture's rows below them,
    // coloured through the DAC as it stands. Numbered as the picture it
    // will be, its frame begun at the last retrace.
    void PictureSoFar(Frame& out, Picoseconds now) const;

  private:
    bool RunEvents(Picoseconds now);
    void StartFrame();
    void ScheduleNextEvent();
    unsigned RowsToFetch() const;
    Picoseconds FrameStart() const;

    Vga& vga_;
    Screen& screen_;
    const Screen::Scan scan_;

    BeamTiming timing_;
    Picoseconds epoch_ = 0;
    uint64_t frame_index_ = 0; // frames since the epoch
    Picoseconds next_event_ = 0;
    GraphicsLayout layout_;
    bool frame_is_graphics_ = false;
    unsigned next_row_ = 0;
    bool retrace_done_ = false;
    uint64_t retraces_ = 0;
    uint64_t handed_on_ = 0; // pictures, at retraces and mode sets: the next one's number
    std::optional<pc::TimeOfDay> time_of_day_;
    Frame scanning_;  // rows fetched so far this frame
    Frame presented_; // last handed to the screen
};

} // namespace emulator
