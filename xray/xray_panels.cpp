/*
 * Paints the picture, the four planes with their written bytes, and the DAC entries onto the
 * canvas, straight from the adapter's view. The functions share nothing but that view and the
 * canvas, so none relies on another having run. The plane panels take their addresses from the
 * fetches recorded for the picture but their bytes from memory as the view holds it, so they can
 * differ from the picture where a store came after the beam.
 */
#include "xray/xray_panels.hpp"

#include "emulator/vga_scanout.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_registers.hpp"

#include <algorithm>
#include <string>

namespace xray {

using emulator::AdapterView;
using emulator::Rgb;

namespace {

// The row of the picture the held beam is on: past the last, below it.
unsigned HeldRow(const AdapterView& view)
{
    const std::vector<emulator::RowFetch>& rows = view.picture.row_fetches;
    const unsigned line = view.held->scan_line;
    for (unsigned row = 0; row < rows.size(); ++row) {
        if (line < rows[row].scan_line + rows[row].lines) {
            return row;
        }
    }
    return static_cast<unsigned>(rows.size());
}

void DrawHeldBeam(const AdapterView& view, unsigned height, Canvas& canvas)
{
    // A tick either side of the row the beam is on (past the last row: below
    // the picture), in the gaps beside the panel.
    const unsigned y = PicturePanel.y + std::min(HeldRow(view), height);
    const unsigned right = PicturePanel.x + std::min(view.picture.width, PicturePanel.width);
    canvas.Fill({0, y, PicturePanel.x, 1}, BeamColour);
    // A picture 320 wide ends at x 324, so this tick is 336 - 324 - 2 = 10 pixels long and stops 2
    // short of the strip.
    canvas.Fill({right, y, BeamPanel.x - right - 2, 1}, BeamColour);
}

} // namespace

void DrawPicture(const AdapterView& view, Canvas& canvas)
{
    const emulator::Frame& picture = view.picture;
    if (picture.kind != emulator::Frame::Kind::Graphics) {
        return;
    }
    // A picture larger than the panel is cropped at the right and bottom, not scaled, so one panel
    // pixel stays one picture pixel; Probe relies on that.
    const unsigned width = std::min(picture.width, PicturePanel.width);
    const unsigned height = std::min(picture.height, PicturePanel.height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            canvas.PutShown(PicturePanel.x + x, PicturePanel.y + y, picture.Pixel(x, y));
        }
    }
    if (view.held != nullptr) {
        DrawHeldBeam(view, height, canvas);
    }
}

void DrawPlanes(const AdapterView& view, Canvas& canvas)
{
    const emulator::Vga& vga = view.vga;
    // Each row as the scan-out fetched it for this picture; a text screen's
    // bytes are characters and attributes, not pixels through the palette.
    const std::vector<emulator::RowFetch>& fetched = view.picture.row_fetches;
    const bool graphics = view.picture.kind == emulator::Frame::Kind::Graphics;
    // Zero rows for a text screen still lets the loop below write the labels, over panels left
    // without bytes.
    const auto rows =
        graphics ? static_cast<unsigned>(std::min<size_t>(fetched.size(), PlaneRows)) : 0u;
    const auto& to_dac = vga.attribute.DacIndex();
    const uint8_t light = canvas.IndexOf(UnwrittenLight);
    const uint8_t dark = canvas.IndexOf(UnwrittenDark);
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        const unsigned left = plane * (PlaneColumns + PlaneGap);
        canvas.Text(PlanesPanel.x + left, PlanesPanel.y - LabelAbove,
                    "PLANE " + std::to_string(plane));
        canvas.Text(WrittenPanel.x + left, WrittenPanel.y - LabelAbove,
                    "WRITTEN " + std::to_string(plane));
        for (unsigned row = 0; row < rows; ++row) {
            const emulator::RowFetch& fetch = fetched[row];
            // Columns past the row's clocks stay undrawn in both panels, so a short row is not
            // taken for unwritten bytes.
            const unsigned columns = std::min<unsigned>(fetch.clocks, PlaneColumns);
            for (unsigned column = 0; column < columns; ++column) {
                const uint16_t address = fetch.AddressAt(column);
                const uint8_t value = to_dac[vga.memory[plane][address]];
                const bool written = (view.written_planes[address] & (1u << plane)) != 0;
                const unsigned x = left + column;
                canvas.PutShown(PlanesPanel.x + x, PlanesPanel.y + row, value);
                if (written) {
                    canvas.PutShown(WrittenPanel.x + x, WrittenPanel.y + row, value);
                } else {
                    // The light dots move one column left with each row: x 0, 3, 6 in row 0, then
                    // 2, 5, 8 in row 1.
                    canvas.PutIndex(WrittenPanel.x + x, WrittenPanel.y + row,
                                    (x + row) % UnwrittenHatchPeriod == 0 ? light : dark);
                }
            }
        }
    }
}

void DrawPalette(const AdapterView& view, Canvas& canvas)
{
    const auto& entries = view.vga.dac.Entries();
    for (unsigned entry = 0; entry < entries.size(); ++entry) {
        const unsigned left = PalettePanel.x + (entry % 16) * SwatchCell;
        const unsigned top = PalettePanel.y + (entry / 16) * SwatchCell;
        if (view.written_entries[entry]) {
            canvas.Fill({left, top, SwatchCell, SwatchCell}, WrittenMark);
        }
        // Drawn after the mark and one pixel smaller on each side, so the mark survives as an edge
        // round a 6 x 6 square. Entry 37 sits in column 5, row 2, with its corner at (704, 30).
        canvas.Fill({left + 1, top + 1, SwatchCell - 2, SwatchCell - 2},
                    emulator::ColourOf(entries[entry]));
    }
}

} // namespace xray
