// The strip: one frame of emulated time across, the scan lines down, with
// the beam, the retraces, and a dot for every store of the frame.
#include "xray/source_strip.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_panels.hpp"

#include <algorithm>

namespace xray {

namespace {

using emulator::AdapterView;
using emulator::Picoseconds;

// The retrace bands and the beam. A picture handed on at a mode set had no
// retrace to end its frame and no beam fetching its rows: only the retrace
// that began its frame, before the hand-over, is drawn. Held inside the
// frame, the beam is drawn up to the moment held.
void DrawBeam(const AdapterView& view, Canvas& canvas)
{
    const emulator::BeamTiming& timing = view.timing;
    const Picoseconds frame = timing.Frame();
    const Picoseconds strip_start = FrameBegan(view);
    const bool beam = view.picture.handed_on == emulator::Frame::HandedOn::AtRetrace;
    for (unsigned x = 0; x < BeamPanel.width; ++x) {
        const Picoseconds time =
            strip_start + static_cast<Picoseconds>(x) * frame / BeamPanel.width;
        const unsigned line = BeamLineAt(view, time);
        const bool retrace =
            line >= timing.retrace_start && line < timing.retrace_start + timing.retrace_lines;
        if (retrace && (beam || time < view.picture.time)) {
            canvas.Fill({BeamPanel.x + x, BeamPanel.y, 1, BeamPanel.height}, RetraceShade);
        }
        if (beam && (view.held == nullptr || time <= view.held->time)) {
            canvas.Put(BeamPanel.x + x, BeamPanel.y + StripRow(view, line), BeamColour);
        }
    }
}

} // namespace

Picoseconds FrameBegan(const AdapterView& view)
{
    return view.picture.frame_began;
}

Picoseconds DisplayBegan(const AdapterView& view)
{
    return FrameBegan(view) + view.timing.Frame() -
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

StorePlacer::StorePlacer(const AdapterView& view) : view_(view), fetches_(view.picture.row_fetches)
{
}

std::optional<StoreDot> StorePlacer::Place(const emulator::StoreEvent& store) const
{
    if (!store.reached_planes) {
        return std::nullopt;
    }
    const unsigned column = StripColumn(view_, store.time);
    const std::vector<emulator::RowFetch>& rows = view_.picture.row_fetches;
    StoreDot dot{column, 0, std::nullopt, 0, false, false};
    if (const std::optional<emulator::AddressFetch> fetch = emulator::FetchOf(fetches_, store)) {
        const emulator::RowFetch& row = rows[fetch->row];
        dot.y = StripRow(view_, row.scan_line);
        dot.scan_line = row.scan_line;
        dot.picture_row = fetch->row;
        dot.in_this_picture = store.time < row.time;
        return dot;
    }
    // The band spans the rows from the picture's end to where the scan-out
    // would come round to its first row again.
    const emulator::BeyondTheRows past = emulator::RowsBeyond(rows, store.plane_address);
    const unsigned y = past.rows > 0 ? past.row * OffPictureBand.height / past.rows : 0;
    dot.y = std::min(y, OffPictureBand.height - 1);
    dot.picture_row = static_cast<unsigned>(rows.size()) + past.row;
    dot.off_picture = true;
    return dot;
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
    DrawBeam(view, canvas);
    const uint8_t shown = canvas.IndexOf(ThisPictureDot);
    const uint8_t next = canvas.IndexOf(NextPictureDot);
    const StorePlacer placer(view);
    // Held, each store in the colour of the function that made it.
    const bool held = view.held != nullptr;
    std::optional<StoreColours> by_function;
    if (held) {
        by_function.emplace(view);
    }
    for (const emulator::StoreEvent& store : view.stores) {
        if (const std::optional<StoreDot> dot = placer.Place(store)) {
            const Rect& panel = dot->off_picture ? OffPictureBand : BeamPanel;
            const uint8_t index = held ? canvas.IndexOf(by_function->Of(store))
                                  : dot->in_this_picture || dot->off_picture ? shown
                                                                             : next;
            canvas.PutIndex(panel.x + dot->x, panel.y + dot->y, index);
        }
    }
    if (held) {
        DrawPortMarks(view, canvas);
    }
}

} // namespace xray
