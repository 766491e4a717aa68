/*
 * Turns video memory into rows of pixel values or text cells and, apart from them, DAC entries
 * into colours. For graphics, LayoutOf fixes the shape, BeginGraphicsFrame sizes the frame to it,
 * and ScanGraphicsRow then fetches single rows; it drops rows for a frame of another width, so
 * this order matters. A row's start comes from RowStart and goes both into its RowFetch record and
 * to the planar or 256-colour fetcher. ScanText fetches a text screen in one pass.
 * ScanWholePicture runs the sequence for either kind and ends with ScanColours.
 */
#include "emulator/vga_scanout.hpp"

#include "emulator/vga.hpp"

#include <algorithm>
#include <array>

namespace emulator {

namespace {

// Pixels fetched for each character clock: 80 clocks make a row of 320 pixels at four a clock, or
// 640 at eight.
constexpr unsigned PixelsPer256ColourClock = 4;
constexpr unsigned PixelsPerPlanarClock = 8;
constexpr uint8_t Blank = 0x20;

// Whether the attribute controller passes every pixel value on to the DAC
// unchanged, as the BIOS's 256-colour modes set it up.
bool PassesValuesThrough(const std::array<uint8_t, 256>& to_dac)
{
    static constexpr std::array<uint8_t, 256> Unchanged = [] {
        std::array<uint8_t, 256> values{};
        for (unsigned i = 0; i < values.size(); ++i) {
            values[i] = static_cast<uint8_t>(i);
        }
        return values;
    }();
    return to_dac == Unchanged;
}

// One row of a 256-colour picture: each plane gives one whole pixel, planes
// 0 to 3 left to right, at every address the counter reaches.
template <AddressUnit Unit, bool Translate>
void Fetch256ColourRow(const Vga& vga, unsigned clocks, uint16_t start, uint8_t* out)
{
    const auto& to_dac = vga.attribute.DacIndex();
    const bool wrap = vga.crtc.AddressWrap();
    const uint8_t* planes[VgaMemory::PlaneCount];
    for (unsigned plane = 0; plane < VgaMemory::PlaneCount; ++plane) {
        planes[plane] = vga.memory[plane].data();
    }
    for (unsigned clock = 0; clock < clocks; ++clock) {
        // The cast keeps the counter to 16 bits, so a row that starts at FFFFh goes on at 0000h
        // with its second clock.
        const uint16_t address = PlaneAddress<Unit>(static_cast<uint16_t>(start + clock), wrap);
        for (unsigned plane = 0; plane < VgaMemory::PlaneCount; ++plane) {
            const uint8_t value = planes[plane][address];
            *out++ = Translate ? to_dac[value] : value;
        }
    }
}

template <AddressUnit Unit>
void Fetch256ColourRow(const Vga& vga, unsigned clocks, uint16_t start, uint8_t* out)
{
    // Tested once a row, at the cost of comparing 256 bytes, so that the pixel loop does without
    // the table lookup when it would change nothing.
    if (PassesValuesThrough(vga.attribute.DacIndex())) {
        Fetch256ColourRow<Unit, false>(vga, clocks, start, out);
    } else {
        Fetch256ColourRow<Unit, true>(vga, clocks, start, out);
    }
}

// A plane byte's eight bits as eight pixels' bit 0, most significant bit
// first in memory order: the planes' spreads, shifted to their bit of the
// pixel value and combined, give eight pixel values at once.
constexpr std::array<uint64_t, 256> SpreadBits = [] {
    std::array<uint64_t, 256> spread{};
    for (unsigned byte = 0; byte < spread.size(); ++byte) {
        for (unsigned pixel = 0; pixel < 8; ++pixel) {
            const uint64_t bit = (byte >> (7 - pixel)) & 1u;
            // Pixel 0 goes to the lowest byte: 81h has bits 7 and 0 set, which are pixels 0 and 7,
            // and becomes 0100000000000001h.
            spread[byte] |= bit << (8 * pixel);
        }
    }
    return spread;
}();

// One row of a 16-colour picture: each plane gives one bit of eight pixels,
// most significant first.
void FetchPlanarRow(const Vga& vga, unsigned clocks, uint16_t start, uint8_t* out)
{
    const auto& to_dac = vga.attribute.DacIndex();
    const CounterMapping mapping = CounterMappingOf(vga.crtc);
    for (unsigned clock = 0; clock < clocks; ++clock) {
        const uint16_t address = PlaneAddress(mapping, static_cast<uint16_t>(start + clock));
        uint64_t values = 0;
        for (unsigned plane = 0; plane < VgaMemory::PlaneCount; ++plane) {
            // Each byte of a spread is 0 or 1, so a shift of at most 3 stays inside its byte and
            // gives each pixel a value from 0 to 15.
            values |= SpreadBits[vga.memory[plane][address]] << plane;
        }
        for (unsigned pixel = 0; pixel < 8; ++pixel) {
            *out++ = to_dac[static_cast<uint8_t>(values >> (8 * pixel))];
        }
    }
}

// Where row `row` starts in the address counter: from the start address,
// or from 0 again below the line compare split.
uint16_t RowStart(const VgaCrtc& crtc, unsigned lines_per_row, unsigned row)
{
    const unsigned first_line = row * lines_per_row;
    const unsigned line_compare = crtc.LineCompare();
    if (first_line > line_compare) {
        const unsigned split_row = line_compare / lines_per_row + 1;
        return static_cast<uint16_t>((row - split_row) * crtc.RowPitch());
    }
    return static_cast<uint16_t>(crtc.StartAddress() + row * crtc.RowPitch());
}

// What fetching row `row` from `counter` on does, as the registers stand;
// `pixel_per_plane` as the row's scan-out reads the planes.
RowFetch RecordRow(const Vga& vga, unsigned lines_per_row, unsigned row, uint16_t counter,
                   unsigned clocks, bool pixel_per_plane, Picoseconds time)
{
    const VgaCrtc& crtc = vga.crtc;
    RowFetch fetch;
    fetch.time = time;
    fetch.scan_line = static_cast<uint16_t>(row * lines_per_row);
    fetch.lines = static_cast<uint16_t>(lines_per_row);
    fetch.counter = counter;
    fetch.clocks = static_cast<uint16_t>(clocks);
    fetch.row_bytes = static_cast<uint16_t>(crtc.RowBytes());
    fetch.start_address = crtc.StartAddress();
    fetch.line_compare = static_cast<uint16_t>(crtc.LineCompare());
    fetch.mapping = CounterMappingOf(crtc);
    fetch.pixel_per_plane = pixel_per_plane;
    return fetch;
}

bool PictureShown(const Vga& vga)
{
    return vga.attribute.VideoEnabled() && !vga.sequencer.ScreenOff();
}

} // namespace

Rgb ColourOf(const DacEntry& entry)
{
    return {Expand6To8(DacLevel(entry.red)), Expand6To8(DacLevel(entry.green)),
            Expand6To8(DacLevel(entry.blue))};
}

GraphicsLayout LayoutOf(const Vga& vga)
{
    const VgaCrtc& crtc = vga.crtc;
    GraphicsLayout layout;
    layout.pixel_per_plane = vga.graphics.Shift256();
    layout.clocks_per_row = crtc.HorizontalDisplay();
    const unsigned per_clock =
        layout.pixel_per_plane ? PixelsPer256ColourClock : PixelsPerPlanarClock;
    layout.width = layout.clocks_per_row * per_clock;
    layout.lines_per_row = crtc.LinesPerRow();
    // Only whole rows count: 401 display lines at two a row give 200 rows. The divisor must not be
    // 0.
    layout.height = vga.Timing().display_lines / layout.lines_per_row;
    return layout;
}

void BeginGraphicsFrame(const GraphicsLayout& layout, Frame& frame)
{
    frame.kind = Frame::Kind::Graphics;
    // Both sides are compared, not the area, since 640 by 200 and 320 by 400 hold equally many
    // pixels. At an unchanged size the old pixels stay until their rows are scanned again.
    if (frame.width != layout.width || frame.height != layout.height) {
        frame.width = layout.width;
        frame.height = layout.height;
        frame.pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    }
    // Outside the size test because ScanText resizes this list to its own row count and leaves
    // width and height alone.
    frame.row_fetches.resize(layout.height);
}

void ScanGraphicsRow(const Vga& vga, const GraphicsLayout& layout, unsigned row, Frame& frame,
                     Picoseconds time)
{
    // The fetchers write as many pixels as the layout's clocks give, so a frame of another width
    // would have its rows misplaced or overrun.
    if (row >= frame.height || frame.width != layout.width) {
        return;
    }
    const uint16_t start = RowStart(vga.crtc, layout.lines_per_row, row);
    const unsigned clocks = layout.clocks_per_row;
    // Recorded before the blank test, so a row has its record even while the picture is off.
    frame.row_fetches[row] =
        RecordRow(vga, layout.lines_per_row, row, start, clocks, layout.pixel_per_plane, time);
    uint8_t* out = frame.pixels.data() + static_cast<size_t>(row) * frame.width;
    if (!PictureShown(vga)) {
        std::fill(out, out + frame.width, 0);
        return;
    }
    // Taken from the layout, not from the register as it is now: a switch to eight pixels a clock
    // in mid-frame would write twice the width the row has.
    if (!layout.pixel_per_plane) {
        FetchPlanarRow(vga, clocks, start, out);
        return;
    }
    // Chosen once a row, so that the address unit is a compile-time constant inside the pixel
    // loop.
    switch (vga.crtc.Addressing()) {
    case AddressUnit::Doubleword:
        Fetch256ColourRow<AddressUnit::Doubleword>(vga, clocks, start, out);
        break;
    case AddressUnit::Word:
        Fetch256ColourRow<AddressUnit::Word>(vga, clocks, start, out);
        break;
    case AddressUnit::Byte:
        Fetch256ColourRow<AddressUnit::Byte>(vga, clocks, start, out);
        break;
    }
}

void ScanText(const Vga& vga, Frame& frame, Picoseconds time)
{
    const VgaCrtc& crtc = vga.crtc;
    frame.kind = Frame::Kind::Text;
    const unsigned lines_per_row = crtc.ScanLinesPerRow();
    frame.columns = crtc.HorizontalDisplay();
    frame.rows = vga.Timing().display_lines / lines_per_row;
    frame.cells.resize(static_cast<size_t>(frame.columns) * frame.rows);
    frame.row_fetches.resize(frame.rows);
    const bool shown = PictureShown(vga);
    const CounterMapping mapping = CounterMappingOf(crtc);
    for (unsigned row = 0; row < frame.rows; ++row) {
        const uint16_t start = RowStart(crtc, lines_per_row, row);
        frame.row_fetches[row] =
            RecordRow(vga, lines_per_row, row, start, frame.columns, false, time);
        for (unsigned column = 0; column < frame.columns; ++column) {
            const uint16_t address = PlaneAddress(mapping, static_cast<uint16_t>(start + column));
            // Characters live in plane 0, attributes in plane 1.
            frame.cells[row * frame.columns + column] =
                shown ? TextCell{vga.memory[0][address], vga.memory[1][address]}
                      : TextCell{Blank, 0};
        }
    }
    // The difference wraps at 16 bits, so a cursor before the start address lands far below the
    // screen: location 0 with start 80 gives 65456, which at a pitch of 80 is row 818 and fails
    // the row test below.
    const unsigned cursor = static_cast<uint16_t>(crtc.CursorLocation() - crtc.StartAddress());
    const unsigned pitch = crtc.RowPitch();
    // With a pitch of 0 there is nothing to divide by, so the whole distance counts as a column of
    // row 0.
    frame.cursor_row = pitch ? cursor / pitch : 0;
    frame.cursor_column = pitch ? cursor % pitch : cursor;
    frame.cursor_visible = shown && !crtc.CursorOff() &&
                           crtc.CursorFirstLine() <= crtc.CursorLastLine() &&
                           crtc.CursorFirstLine() < lines_per_row &&
                           frame.cursor_row < frame.rows && frame.cursor_column < frame.columns;
}

void ScanColours(const Vga& vga, Frame& frame)
{
    // The pixel mask applies to the entry a pixel selects, so it is folded
    // into the colour of each pixel value rather than into every pixel.
    const bool shown = PictureShown(vga);
    const auto& entries = vga.dac.Entries();
    for (unsigned i = 0; i < frame.colours.size(); ++i) {
        // With a mask of 0Fh, pixel value 13h shows entry 3.
        frame.colours[i] = shown ? ColourOf(entries[i & vga.dac.pel_mask]) : Rgb{0, 0, 0};
    }
    // Must follow the loop above: text colours are picked from the finished colours, and so take
    // on the mask and the blanking too.
    for (unsigned i = 0; i < frame.text_colours.size(); ++i) {
        frame.text_colours[i] = frame.colours[vga.attribute.DacIndex()[i]];
    }
}

void ScanWholePicture(const Vga& vga, Frame& frame, Picoseconds time)
{
    if (vga.IsText()) {
        ScanText(vga, frame, time);
    } else {
        const GraphicsLayout layout = LayoutOf(vga);
        BeginGraphicsFrame(layout, frame);
        for (unsigned row = 0; row < layout.height; ++row) {
            ScanGraphicsRow(vga, layout, row, frame, time);
        }
    }
    ScanColours(vga, frame);
}

} // namespace emulator
