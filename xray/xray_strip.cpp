// The strip: one frame of emulated time across, the scan lines down, with
// the beam, the retraces, and a dot for every store of the frame.
#include "emulator/vga_scanout.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_panels.hpp"
#include "xray/xray_registers.hpp"

#include <algorithm>

namespace xray {

using presentation::Point;
using presentation::Rect;
using presentation::Size;

namespace {

using emulator::AdapterView;
using emulator::Picoseconds;

// The beam and the retrace bands, where the picture ended a frame at a
// retrace; a picture handed on at a mode set had no retrace to end it.
void DrawBeam(const AdapterView& view, Canvas& canvas)
{
    const emulator::BeamTiming& timing = view.timing;
    const Picoseconds frame = timing.Frame();
    const Picoseconds strip_start = FrameBegan(view);
    for (unsigned x = 0; x < BeamPanel.width; ++x) {
        const Picoseconds time =
            strip_start + static_cast<Picoseconds>(x) * frame / BeamPanel.width;
        const unsigned line = BeamLineAt(view, time);
        if (line >= timing.retrace_start && line < timing.retrace_start + timing.retrace_lines) {
            canvas.Fill({BeamPanel.x + x, BeamPanel.y, 1, BeamPanel.height}, RetraceShade);
        }
        canvas.Put(BeamPanel.x + x, BeamPanel.y + StripRow(view, line), BeamColour);
    }
}

} // namespace

Picoseconds FrameBegan(const AdapterView& view)
{
    return view.picture.time - view.timing.Frame();
}

Picoseconds DisplayBegan(const AdapterView& view)
{
    return view.picture.time -
           static_cast<Picoseconds>(view.timing.retrace_start) * view.timing.line;
}

unsigned BeamLineAt(const AdapterView& view, Picoseconds time)
{
    const Picoseconds frame = view.timing.Frame();
    const Picoseconds since = ((time - DisplayBegan(view)) % frame + frame) % frame;
    return static_cast<unsigned>(since / view.timing.line);
}

unsigned StripColumn(const AdapterView& view, Picoseconds time)
{
    const Picoseconds frame = view.timing.Frame();
    const Picoseconds since = std::clamp<Picoseconds>(time - FrameBegan(view), 0, frame - 1);
    return static_cast<unsigned>(since * BeamPanel.width / frame);
}

unsigned StripRow(const AdapterView& view, unsigned line)
{
    const unsigned total = view.timing.total_lines;
    return std::min(line, total - 1) * BeamPanel.height / total;
}

StorePlacer::StorePlacer(const AdapterView& view)
    : view_(view), row_bytes_(RowBytes(view.vga.crtc)),
      start_(emulator::PlaneAddressOf(view.vga, view.vga.crtc.StartAddress())),
      lines_per_row_(LinesPerRow(view.vga.crtc)), display_start_(DisplayBegan(view))
{
}

std::optional<StoreDot> StorePlacer::Place(const emulator::StoreEvent& store) const
{
    if (!store.reached_planes) {
        return std::nullopt;
    }
    const unsigned row =
        row_bytes_ == 0 ? 0 : static_cast<uint16_t>(store.plane_address - start_) / row_bytes_;
    const unsigned line = row * lines_per_row_;
    const unsigned column = StripColumn(view_, store.time);
    const unsigned height = view_.picture.height;
    if (row >= height) {
        // The band spans the rows from the picture's end to the end of the
        // plane.
        const unsigned rows = row_bytes_ == 0 ? 0 : emulator::VgaMemory::PlaneSize / row_bytes_;
        const unsigned past = row - height;
        const unsigned y = rows > height ? past * OffPictureBand.height / (rows - height) : 0;
        return StoreDot{column, std::min(y, OffPictureBand.height - 1), line, row, false, true};
    }
    // A settled picture, or one finished at a mode set, fetched every row
    // at once when it was handed on.
    const Picoseconds fetched =
        view_.picture.fetched_at_once
            ? view_.picture.time
            : display_start_ + static_cast<Picoseconds>(line) * view_.timing.line;
    return StoreDot{column, StripRow(view_, line), line, row, store.time < fetched, false};
}

std::vector<StoreDot> StoreDots(const AdapterView& view)
{
    const StorePlacer placer(view);
    std::vector<StoreDot> dots;
    dots.reserve(view.stores.size());
    for (const emulator::StoreEvent& store : view.stores) {
        if (const std::optional<StoreDot> dot = placer.Place(store)) {
            dots.push_back(*dot);
        }
    }
    return dots;
}

void DrawBeamStrip(const AdapterView& view, Canvas& canvas)
{
    canvas.Fill(
        {BeamPanel.x, BeamPanel.y, BeamPanel.width, StripRow(view, view.timing.display_lines)},
        DisplayArea);
    canvas.Fill(OffPictureBand, DisplayArea);
    if (view.picture.handed_on == emulator::Frame::HandedOn::AtRetrace) {
        DrawBeam(view, canvas);
    }
    const uint8_t shown = canvas.IndexOf(ThisPictureDot);
    const uint8_t next = canvas.IndexOf(NextPictureDot);
    const StorePlacer placer(view);
    for (const emulator::StoreEvent& store : view.stores) {
        if (const std::optional<StoreDot> dot = placer.Place(store)) {
            const Rect& panel = dot->off_picture ? OffPictureBand : BeamPanel;
            canvas.PutIndex(panel.x + dot->x, panel.y + dot->y,
                            dot->in_this_picture || dot->off_picture ? shown : next);
        }
    }
}

} // namespace xray
