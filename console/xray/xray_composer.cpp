/*
 * Paints one picture of fixed size from an adapter view, panel by panel, through a Canvas that the
 * drawing functions share. The Canvas turns colours into palette indices as they come up and gives
 * the finished colour table to the frame when it is destroyed. The strip's geometry is worked out
 * in emulated time and scan lines by StorePlacer, StripColumn and StripRow, which callers can also
 * use without drawing, so that their positions agree with the picture.
 */
#include "console/xray/xray_composer.hpp"

#include "console/xray/xray_font.hpp"
#include "console/xray/xray_palette.hpp"
#include "console/xray/xray_registers.hpp"
#include "emulator/vga_scanout.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace console::xray {

namespace {

using emulator::AdapterView;
using emulator::Picoseconds;
using emulator::Rgb;

constexpr unsigned LabelAbove = 14;
// 280 + 240 + 8 = 528, just below the plane panels.
constexpr unsigned LegendY = PlanesPanel.y + PlaneRows + 8;

// Draws in palette indices: the layout's own colours first, then the
// colours the adapter shows (looked up once a value, not once a pixel), so
// that those keep their own indices.
class Canvas
{
  public:
    Canvas(const AdapterView& view, emulator::Frame& out) : out_(out)
    {
        palette_.Clear();
        for (const Rgb colour : {Background, LabelColour, DisplayArea, RetraceShade, BeamColour,
                                 ThisPictureDot, NextPictureDot, WrittenMark, UnwrittenByte}) {
            palette_.IndexOf(colour);
        }
        for (unsigned value = 0; value < shown_.size(); ++value) {
            shown_[value] = palette_.IndexOf(view.picture.colours[value]);
        }
        out_.kind = emulator::Frame::Kind::Graphics;
        out_.width = Width;
        out_.height = Height;
        out_.number = view.picture.number;
        out_.time = view.picture.time;
        // Must match last_colour_, which starts as Background; otherwise IndexOf would return a
        // wrong index for the first background pixel asked for.
        last_index_ = palette_.IndexOf(Background);
        out_.pixels.assign(static_cast<size_t>(Width) * Height, last_index_);
    }
    // Drawing can still add colours, so the table is handed over only when the canvas goes.
    ~Canvas() { out_.colours = palette_.Colours(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A pixel value of the adapter's, in the colour the picture gives it.
    void PutShown(unsigned x, unsigned y, uint8_t value) { PutIndex(x, y, shown_[value]); }
    void Put(unsigned x, unsigned y, Rgb colour) { PutIndex(x, y, IndexOf(colour)); }
    void Fill(const Rect& rect, Rgb colour)
    {
        const uint8_t index = IndexOf(colour);
        for (unsigned y = rect.y; y < rect.Bottom(); ++y) {
            for (unsigned x = rect.x; x < rect.Right(); ++x) {
                PutIndex(x, y, index);
            }
        }
    }
    void Text(unsigned x, unsigned y, const std::string& text)
    {
        DrawText(out_.pixels, Width, x, y, text, IndexOf(LabelColour));
    }

  private:
    // Runs of one colour are the rule: the last one is kept at hand.
    uint8_t IndexOf(Rgb colour)
    {
        if (!(colour == last_colour_)) {
            last_colour_ = colour;
            last_index_ = palette_.IndexOf(colour);
        }
        return last_index_;
    }
    void PutIndex(unsigned x, unsigned y, uint8_t index)
    {
        // Pixels outside the picture are dropped; coordinates are unsigned, so one that wrapped
        // below zero is caught by the same test.
        if (x < Width && y < Height) {
            out_.pixels[static_cast<size_t>(y) * Width + x] = index;
        }
    }

    emulator::Frame& out_;
    XrayPalette palette_;
    std::array<uint8_t, 256> shown_{};
    Rgb last_colour_ = Background;
    uint8_t last_index_ = 0;
};

// The scan line after the start of the frame that `time` falls in.
Picoseconds FrameStartOf(const AdapterView& view)
{
    return view.picture.time -
           static_cast<Picoseconds>(view.timing.retrace_start) * view.timing.line;
}

unsigned LinesPerRow(const emulator::VgaCrtc& crtc)
{
    // Double scanning shows each line twice, so a row of 1 scan line takes 2 on the monitor.
    return crtc.ScanLinesPerRow() * (crtc.DoubleScan() ? 2u : 1u);
}

unsigned UnitBytes(emulator::AddressUnit unit)
{
    switch (unit) {
    case emulator::AddressUnit::Doubleword:
        return 4;
    case emulator::AddressUnit::Word:
        return 2;
    case emulator::AddressUnit::Byte:
        break;
    }
    return 1;
}

void DrawPicture(const AdapterView& view, Canvas& canvas)
{
    const emulator::Frame& picture = view.picture;
    if (picture.kind != emulator::Frame::Kind::Graphics) {
        return;
    }
    // Cropped, not scaled: of a 640 x 480 picture the panel shows the top left 320 x 240.
    const unsigned width = std::min(picture.width, PicturePanel.width);
    const unsigned height = std::min(picture.height, PicturePanel.height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            canvas.PutShown(PicturePanel.x + x, PicturePanel.y + y, picture.Pixel(x, y));
        }
    }
}

// Each plane as the CRT controller walks it, row by row from the start
// address; the written view shows only the bytes written since the last
// picture.
void DrawPlanes(const AdapterView& view, Canvas& canvas)
{
    const emulator::Vga& vga = view.vga;
    const unsigned rows = std::min(view.picture.height, PlaneRows);
    const unsigned columns = std::min(vga.crtc.HorizontalDisplay(), PlaneColumns);
    const auto& to_dac = vga.attribute.DacIndex();
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        // Planes stand 80 + 2 = 82 pixels apart. Plane 3 starts 246 to the right and ends before x
        // = 330, clear of the written panel at 334.
        const unsigned left = plane * (PlaneColumns + PlaneGap);
        canvas.Text(PlanesPanel.x + left, PlanesPanel.y - LabelAbove,
                    "PLANE " + std::to_string(plane));
        canvas.Text(WrittenPanel.x + left, WrittenPanel.y - LabelAbove,
                    "WRITTEN " + std::to_string(plane));
        for (unsigned row = 0; row < rows; ++row) {
            // The cast makes addresses wrap at 64K: start 0xFFF0 plus a pitch of 0x50 gives 0x0040
            // for row 1.
            const auto row_start =
                static_cast<uint16_t>(vga.crtc.StartAddress() + row * vga.crtc.RowPitch());
            for (unsigned column = 0; column < columns; ++column) {
                // The sum counts in the CRT controller's own addresses; PlaneAddressOf turns it
                // into the byte offset within the plane.
                const uint16_t address =
                    emulator::PlaneAddressOf(vga, static_cast<uint16_t>(row_start + column));
                const uint8_t value = to_dac[vga.memory[plane][address]];
                // Bit n of the mask stands for plane n, so plane 2 is tested with 4.
                const bool written = (view.written_planes[address] & (1u << plane)) != 0;
                canvas.PutShown(PlanesPanel.x + left + column, PlanesPanel.y + row, value);
                if (written) {
                    canvas.PutShown(WrittenPanel.x + left + column, WrittenPanel.y + row, value);
                } else {
                    canvas.Put(WrittenPanel.x + left + column, WrittenPanel.y + row, UnwrittenByte);
                }
            }
        }
    }
}

void DrawPalette(const AdapterView& view, Canvas& canvas)
{
    const auto& entries = view.vga.dac.Entries();
    for (unsigned entry = 0; entry < entries.size(); ++entry) {
        // Entry 35 falls in column 3, row 2: left 664 + 24 = 688, top 16 + 16 = 32.
        const unsigned left = PalettePanel.x + (entry % 16) * SwatchCell;
        const unsigned top = PalettePanel.y + (entry / 16) * SwatchCell;
        if (view.written_entries[entry]) {
            canvas.Fill({left, top, SwatchCell, SwatchCell}, WrittenMark);
        }
        const emulator::DacEntry& dac = entries[entry];
        const Rgb colour{emulator::Expand6To8(emulator::DacLevel(dac.red)),
                         emulator::Expand6To8(emulator::DacLevel(dac.green)),
                         emulator::Expand6To8(emulator::DacLevel(dac.blue))};
        // Drawn after the mark and one pixel smaller on each side, so that a written entry keeps a
        // white edge.
        canvas.Fill({left + 1, top + 1, SwatchCell - 2, SwatchCell - 2}, colour);
    }
}

void DrawBeamStrip(const AdapterView& view, Canvas& canvas)
{
    const emulator::BeamTiming& timing = view.timing;
    canvas.Fill({BeamPanel.x, BeamPanel.y, BeamPanel.width, StripRow(view, timing.display_lines)},
                DisplayArea);
    const Picoseconds frame = timing.Frame();
    const Picoseconds frame_start = FrameStartOf(view);
    const Picoseconds strip_start = view.picture.time - frame;
    for (unsigned x = 0; x < BeamPanel.width; ++x) {
        // Multiplied before dividing, so that the rounding does not build up across the columns.
        const Picoseconds time =
            strip_start + static_cast<Picoseconds>(x) * frame / BeamPanel.width;
        const Picoseconds since_start = ((time - frame_start) % frame + frame) % frame;
        const auto line = static_cast<unsigned>(since_start / timing.line);
        if (line >= timing.retrace_start && line < timing.retrace_start + timing.retrace_lines) {
            // Shaded over the full height before the beam's pixel is put, which would otherwise be
            // covered.
            canvas.Fill({BeamPanel.x + x, BeamPanel.y, 1, BeamPanel.height}, RetraceShade);
        }
        canvas.Put(BeamPanel.x + x, BeamPanel.y + StripRow(view, line), BeamColour);
    }
    // Drawn last, so that a store stays visible where it meets the beam's trace.
    for (const StoreDot& dot : StoreDots(view)) {
        canvas.Put(BeamPanel.x + dot.x, BeamPanel.y + dot.y,
                   dot.in_this_picture ? ThisPictureDot : NextPictureDot);
    }
}

void DrawLabels(const AdapterView& view, const std::vector<std::string>& probe, Canvas& canvas)
{
    canvas.Text(PicturePanel.x, PicturePanel.y - LabelAbove, "PICTURE");
    canvas.Text(BeamPanel.x, BeamPanel.y - LabelAbove, "BEAM AND STORES, ONE FRAME");
    canvas.Text(PalettePanel.x, PalettePanel.y - LabelAbove, "PALETTE");
    unsigned y = RegistersY;
    for (const std::string& line : RegisterLines(view)) {
        canvas.Text(RegistersX, y, line);
        y += CharacterHeight;
    }
    if (!probe.empty()) {
        for (unsigned line = 0; line < probe.size(); ++line) {
            canvas.Text(PicturePanel.x, LegendY + line * CharacterHeight, probe[line]);
        }
        // The probe takes the legend's place on the same lines, so only one of the two may be
        // drawn.
        return;
    }
    canvas.Text(PicturePanel.x, LegendY,
                "STRIP: TIME ACROSS, SCAN LINE DOWN. GREEN: THE BEAM. BANDS: RETRACE.");
    canvas.Text(PicturePanel.x, LegendY + CharacterHeight,
                "WHITE DOT: A STORE THIS PICTURE SHOWS. RED DOT: ONE THE NEXT PICTURE SHOWS.");
    canvas.Text(
        PicturePanel.x, LegendY + 2 * CharacterHeight,
        "PALETTE AND WRITTEN: WHITE EDGES AND BYTES SHOWN ARE WRITTEN SINCE THE LAST PICTURE.");
}

} // namespace

Picoseconds FrameBegan(const AdapterView& view)
{
    // A whole frame back, to the previous retrace, and so earlier than FrameStartOf: by 37 lines
    // when 449 lines have their retrace at 412.
    return view.picture.time - view.timing.Frame();
}

unsigned StripColumn(const AdapterView& view, Picoseconds time)
{
    const Picoseconds frame = view.timing.Frame();
    // Times outside the frame land on the edge columns. The upper limit of frame - 1 keeps the
    // result at 319 or less, where a full frame would give 320, one past the panel.
    const Picoseconds since = std::clamp<Picoseconds>(time - FrameBegan(view), 0, frame - 1);
    return static_cast<unsigned>(since * BeamPanel.width / frame);
}

unsigned StripRow(const AdapterView& view, unsigned line)
{
    const unsigned total = view.timing.total_lines;
    return std::min(line, total - 1) * BeamPanel.height / total;
}

// Keeps a reference to the view, which must outlive the placer. The row pitch counts addresses
// while stores carry byte offsets, so it is scaled by the unit: 40 word addresses make 80 bytes.
// The start address is mapped to a plane offset for the same reason.
StorePlacer::StorePlacer(const AdapterView& view)
    : view_(view), row_bytes_(view.vga.crtc.RowPitch() * UnitBytes(view.vga.crtc.Addressing())),
      start_(emulator::PlaneAddressOf(view.vga, view.vga.crtc.StartAddress())),
      lines_per_row_(LinesPerRow(view.vga.crtc)), display_start_(FrameStartOf(view))
{
}

std::optional<StoreDot> StorePlacer::Place(const emulator::StoreEvent& store) const
{
    if (!store.reached_planes) {
        return std::nullopt;
    }
    // The 16-bit difference follows the display across the 64K wrap: with start 0xFFF0 and 80
    // bytes a row, address 0x0040 is 80 bytes on, in row 1. An address just below the start
    // becomes a very large offset, and so a row far past the picture. A pitch of zero puts every
    // store in row 0 instead of dividing by it.
    const unsigned row =
        row_bytes_ == 0 ? 0 : static_cast<uint16_t>(store.plane_address - start_) / row_bytes_;
    const unsigned line = row * lines_per_row_;
    const Picoseconds fetched = display_start_ + static_cast<Picoseconds>(line) * view_.timing.line;
    return StoreDot{StripColumn(view_, store.time), StripRow(view_, line), line, row,
                    row < view_.picture.height && store.time < fetched};
}

std::vector<StoreDot> StoreDots(const AdapterView& view)
{
    const StorePlacer placer(view);
    std::vector<StoreDot> dots;
    dots.reserve(view.stores.size());
    for (const emulator::StoreEvent& store : view.stores) {
        // Stores that reached no plane have no place, so there may be fewer dots than stores and
        // their indices need not match.
        if (const std::optional<StoreDot> dot = placer.Place(store)) {
            dots.push_back(*dot);
        }
    }
    return dots;
}

void Compose(const AdapterView& view, emulator::Frame& out)
{
    // An empty probe selects the legend.
    Compose(view, {}, out);
}

void Compose(const AdapterView& view, const std::vector<std::string>& probe, emulator::Frame& out)
{
    // Sizes and clears the whole of `out` first; its colours are set only as this function
    // returns, so the frame must not be used before then.
    Canvas canvas(view, out);
    DrawPicture(view, canvas);
    DrawBeamStrip(view, canvas);
    DrawPalette(view, canvas);
    DrawPlanes(view, canvas);
    DrawLabels(view, probe, canvas);
}

} // namespace console::xray
