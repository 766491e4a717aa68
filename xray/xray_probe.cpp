/*
 * Answers what the X-ray shows at a point, as lines of text. Probe finds the panel holding the
 * point, and that panel's function runs the drawing arithmetic backwards to a byte, a DAC entry or
 * a moment of the frame. A byte leads on to the frame's last store that reached it; a point on the
 * strip or the band leads to the stores placed near it by StorePlacer. The view is only read and
 * nothing is kept between calls, so each answer stands on its arguments alone. An empty answer
 * means there is nothing to tell there.
 */
#include "xray/xray_probe.hpp"

#include "emulator/vga_scanout.hpp"
#include "xray/source_names.hpp"
#include "xray/source_strip.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_words.hpp"

#include <algorithm>
#include <optional>

namespace xray {

namespace {

using emulator::AdapterView;
using emulator::Picoseconds;
using emulator::PlaneByte;
using emulator::RowFetch;
using emulator::StoreEvent;
using emulator::Vga;

// How near a store's dot the pointer must be, in strip pixels either way.
constexpr unsigned DotReach = 2;

// Where the CPU reaches `byte` as the sequencer stands now, in the
// adapter's own words.
std::string WhereInMemory(const Vga& vga, PlaneByte byte)
{
    // This is the mapping as the view's sequencer holds it, which need not be the one in force
    // when a store reached the byte; LastStoreTo goes by each store's own.
    const emulator::CpuMapping mapping = vga.sequencer.Mapping();
    const char* how = mapping == emulator::CpuMapping::Chain4   ? "CHAIN 4"
                      : mapping == emulator::CpuMapping::Planar ? "MAP MASK PICKS THE PLANE"
                                                                : "ODD/EVEN";
    const std::optional<uint16_t> offset = Vga::OffsetReaching(byte.plane, byte.address, mapping);
    if (!offset) {
        return Format("NO CPU OFFSET REACHES IT (%s), PLANE %u ADDRESS %04X", how, byte.plane,
                      byte.address);
    }
    return Format("CPU OFFSET A000:%04X (%s), PLANE %u ADDRESS %04X", *offset, how, byte.plane,
                  byte.address);
}

std::string DacEntryLine(const Vga& vga, unsigned entry)
{
    const emulator::DacEntry& dac = vga.dac.Entries()[entry];
    const emulator::Rgb shown = emulator::ColourOf(dac);
    // Gives the entry twice: as levels out of 63, the scale a program writes, and as the 8-bit
    // colour drawn on the screen.
    return Format("DAC ENTRY %02X: RED %u GREEN %u BLUE %u OF 63, SHOWN AS #%02X%02X%02X", entry,
                  emulator::DacLevel(dac.red), emulator::DacLevel(dac.green),
                  emulator::DacLevel(dac.blue), shown.red, shown.green, shown.blue);
}

std::string WhenLine(const AdapterView& view, Picoseconds time)
{
    return Format("%.3f MS AFTER THE RETRACE, THE BEAM ON SCAN LINE %u",
                  Milliseconds(time - FrameBegan(view)), BeamLineAt(view, time));
}

// Whether this picture shows a store: `row` fetched its bytes (none: no
// row did), after the store when `shown`.
std::string ShownLine(const AdapterView& view, std::optional<unsigned> row, bool shown)
{
    // Must come first: without a row there is no fetch to look up below. A row that is given has
    // to lie within row_fetches, which is not checked here.
    if (!row) {
        return Format("IT LANDS PAST THE PICTURE'S %u ROWS: NO PICTURE SHOWS IT",
                      view.picture.height);
    }
    const unsigned scan_line = view.picture.row_fetches[*row].scan_line;
    if (shown) {
        return Format("SHOWN: IT CAME BEFORE THE BEAM FETCHED ROW %u ON SCAN LINE %u", *row,
                      scan_line);
    }
    return Format(
        "NOT SHOWN: THE BEAM HAD FETCHED ROW %u ON SCAN LINE %u; THE NEXT PICTURE SHOWS IT", *row,
        scan_line);
}

std::string ShownLine(const AdapterView& view, const StoreDot& dot)
{
    // The picture_row of an off-picture dot lies past the last row, so it is dropped here rather
    // than used as an index into the fetches.
    return ShownLine(view, dot.off_picture ? std::nullopt : std::optional{dot.picture_row},
                     dot.in_this_picture);
}

std::vector<std::string> StoreLines(const AdapterView& view, const StoreEvent& store,
                                    const StoreDot& dot)
{
    // The value is padded to two hex digits a byte, so a 2-byte store of 0F reads 000F and its
    // width can be seen.
    std::vector<std::string> lines{
        Format("STORE AT A000:%04X OF %0*X (%u BYTE%s), MAP MASK %02X", store.offset,
               2 * store.bytes, store.value, static_cast<unsigned>(store.bytes),
               store.bytes == 1 ? "" : "S", store.map_mask),
        WhenLine(view, store.time),
        ShownLine(view, dot),
    };
    if (const std::string source = SourceText(store.source); !source.empty()) {
        lines.push_back("MADE BY " + source);
    }
    return lines;
}

// The last store of the frame that reached `byte`, under the mapping and
// map mask it was made under, if any.
const StoreEvent* LastStoreTo(const AdapterView& view, PlaneByte byte)
{
    const StoreEvent* last = nullptr;
    // Runs through the whole list without stopping at a match: the stores are in order, so the
    // last match left standing is the latest one.
    for (const StoreEvent& store : view.stores) {
        if (!store.reached_planes) {
            continue;
        }
        // Each byte of a wide store is tried by itself, since its bytes can land at different
        // addresses or planes. For plane 2 the test is bit 04 of the target's planes.
        for (unsigned i = 0; i < store.bytes; ++i) {
            const Vga::PlaneTarget target = emulator::ByteTarget(store, i);
            if (target.address == byte.address && (target.planes & (1u << byte.plane)) != 0) {
                last = &store;
            }
        }
    }
    return last;
}

// What the frame's last store to `byte` was, and whether picture row `row`,
// which fetched it, shows it.
void AddLastStore(const AdapterView& view, PlaneByte byte, unsigned row,
                  std::vector<std::string>& lines)
{
    const StoreEvent* store = LastStoreTo(view, byte);
    if (store == nullptr) {
        lines.push_back("NO STORE REACHED IT IN THIS PICTURE'S FRAME");
        return;
    }
    lines.push_back("LAST STORED " + WhenLine(view, store->time));
    // Strictly before: a store at the very time of the fetch counts as not shown. The row indexes
    // row_fetches unchecked, so both callers make sure first that it was fetched.
    lines.push_back(ShownLine(view, row, store->time < view.picture.row_fetches[row].time));
}

std::vector<std::string> ProbePicture(const AdapterView& view, unsigned x, unsigned y)
{
    const emulator::Frame& picture = view.picture;
    // The panel can be larger than the picture, so a point inside the panel may still lie beside
    // or below the picture.
    if (x >= picture.width || y >= picture.height) {
        return {};
    }
    const Vga& vga = view.vga;
    const uint8_t shown = picture.Pixel(x, y);
    // At most five lines, as the X-ray's text area holds.
    std::vector<std::string> lines{
        Format("PICTURE PIXEL X %u Y %u SHOWS VALUE %02X; ", x, y, shown) +
        DacEntryLine(vga, shown)};
    const std::optional<PlaneByte> byte =
        y < picture.row_fetches.size() ? picture.row_fetches[y].ByteShowing(x) : std::nullopt;
    if (!byte) {
        return lines; // a pixel's bits lie across the planes
    }
    const uint8_t now = vga.memory[byte->plane][byte->address];
    lines.push_back(WhereInMemory(vga, *byte));
    // The picture's value is already a DAC index, so the byte has to pass through the attribute
    // controller's mapping before the two can be compared.
    if (vga.attribute.DacIndex()[now] != shown) {
        lines.push_back(Format("THE BYTE HOLDS %02X NOW: STORED AFTER THE BEAM FETCHED IT", now));
    }
    AddLastStore(view, *byte, y, lines);
    return lines;
}

std::vector<std::string> ProbePlanes(const AdapterView& view, const Rect& panel, unsigned x,
                                     unsigned y, bool written_view)
{
    // Both plane panels have the same layout, four blocks of 80 bytes with gaps of 2, so one sum
    // serves both. 170 pixels in gives 170 / 82 = plane 2 and 170 % 82 = byte 6.
    const unsigned column = (x - panel.x) % (PlaneColumns + PlaneGap);
    const unsigned plane = (x - panel.x) / (PlaneColumns + PlaneGap);
    const unsigned row = y - panel.y;
    const Vga& vga = view.vga;
    const std::vector<RowFetch>& fetched = view.picture.row_fetches;
    // Remainders 80 and 81 are the gap between planes. The row is checked before its clocks are
    // read, as a picture may have fewer fetched rows than the panel has lines.
    if (column >= PlaneColumns || row >= fetched.size() || column >= fetched[row].clocks) {
        return {};
    }
    const PlaneByte byte{plane, fetched[row].AddressAt(column)};
    const uint8_t value = vga.memory[plane][byte.address];
    const bool written = (view.written_planes[byte.address] & (1u << plane)) != 0;
    std::vector<std::string> lines{
        Format("%s %u, ROW %u, BYTE %u OF THE ROW: VALUE %02X, %s SINCE THE LAST PICTURE",
               written_view ? "WRITTEN" : "PLANE", plane, row, column, value,
               written ? "WRITTEN" : "NOT WRITTEN"),
        WhereInMemory(vga, byte), DacEntryLine(vga, vga.attribute.DacIndex()[value])};
    AddLastStore(view, byte, row, lines);
    return lines;
}

std::vector<std::string> ProbePalette(const AdapterView& view, unsigned x, unsigned y)
{
    // The division by the cell size comes first, to round down to a whole row before the 16
    // entries are counted. At 41 across and 17 down this is 17 / 8 * 16 + 41 / 8 = 32 + 5, entry
    // 37.
    const unsigned entry =
        (y - PalettePanel.y) / SwatchCell * 16 + (x - PalettePanel.x) / SwatchCell;
    return {DacEntryLine(view.vga, entry), view.written_entries[entry]
                                               ? "WRITTEN SINCE THE LAST PICTURE"
                                               : "NOT WRITTEN SINCE THE LAST PICTURE"};
}

unsigned Distance(unsigned a, unsigned b)
{
    // Subtracts the smaller from the larger, since an unsigned 3 - 5 would wrap to a huge
    // distance.
    return a > b ? a - b : b - a;
}

std::vector<std::string> ProbeStrip(const AdapterView& view, unsigned x, unsigned y)
{
    const unsigned column = x - BeamPanel.x;
    const unsigned row = y - BeamPanel.y;
    const StorePlacer placer(view);
    // The store drawn last at the nearest dot is the one the strip shows.
    const StoreEvent* nearest = nullptr;
    std::optional<StoreDot> nearest_dot;
    unsigned best = DotReach + 1;
    for (const StoreEvent& store : view.stores) {
        const std::optional<StoreDot> dot = placer.Place(store);
        // Stores outside the memory window have no dot, and off-picture dots have rows of the
        // band, which would be measured wrongly against a row of the strip.
        if (!dot || dot->off_picture) {
            continue;
        }
        const unsigned distance = std::max(Distance(dot->x, column), Distance(dot->y, row));
        if (distance <= best) {
            best = distance;
            nearest = &store;
            nearest_dot = dot;
        }
    }
    if (nearest != nullptr) {
        return StoreLines(view, *nearest, *nearest_dot);
    }
    // With no store near, the column is turned back into a time: column 160 of 320 is half a frame
    // after the frame began. Multiplying before dividing keeps the fraction.
    const Picoseconds time =
        FrameBegan(view) + static_cast<Picoseconds>(column) * view.timing.Frame() / BeamPanel.width;
    // The time comes from the column and the scan line from the row, so the two lines may name
    // different scan lines. With 449 lines, row 100 stands for 100 * 449 / 225 = 199.
    return {"STRIP: " + WhenLine(view, time),
            Format("THIS ROW STANDS FOR SCAN LINE %u",
                   row * view.timing.total_lines / BeamPanel.height)};
}

// The band of stores past the picture: dots hold many stores each (the
// plasma's clear of the whole plane puts dozens on one), so the probe sums
// up those at the nearest dot within reach.
std::vector<std::string> ProbeBand(const AdapterView& view, unsigned x, unsigned y)
{
    const unsigned column = x - OffPictureBand.x;
    const unsigned row = y - OffPictureBand.y;
    const StorePlacer placer(view);
    std::optional<StoreDot> nearest;
    unsigned best = DotReach + 1;
    for (const StoreEvent& store : view.stores) {
        const std::optional<StoreDot> dot = placer.Place(store);
        if (!dot || !dot->off_picture) {
            continue;
        }
        // The larger of the two offsets counts, so the reach is a square: a dot 2 columns and 1
        // row away is at distance 2.
        const unsigned distance = std::max(Distance(dot->x, column), Distance(dot->y, row));
        // A dot has to beat the starting value of 3, so one at distance 2 is taken and one at 3 is
        // not. On a tie the first found stays, which is enough here because the next pass gathers
        // its whole dot.
        if (distance < best) {
            best = distance;
            nearest = dot;
        }
    }
    const unsigned rows = view.picture.height;
    if (!nearest) {
        const Picoseconds time = FrameBegan(view) + static_cast<Picoseconds>(column) *
                                                        view.timing.Frame() / OffPictureBand.width;
        return {Format("BAND OF STORES PAST THE PICTURE'S %u ROWS: NONE HERE", rows),
                "AT " + WhenLine(view, time)};
    }
    // A second pass, as the nearest dot is known only after the first. It matches at least the
    // store that gave that dot, so the count is never zero and the starting offsets never reach
    // the text.
    unsigned count = 0;
    uint16_t low_offset = 0xFFFF;
    uint16_t high_offset = 0;
    Picoseconds first = 0;
    Picoseconds last = 0;
    for (const StoreEvent& store : view.stores) {
        const std::optional<StoreDot> dot = placer.Place(store);
        if (!dot || !dot->off_picture || dot->x != nearest->x || dot->y != nearest->y) {
            continue;
        }
        // The first match sets both times outright; a minimum taken against the starting 0 would
        // stay at 0.
        first = count == 0 ? store.time : std::min(first, store.time);
        last = count == 0 ? store.time : std::max(last, store.time);
        // The range covers the offsets the stores began at, so the further bytes of a wide store
        // at the top are not counted in.
        low_offset = std::min(low_offset, store.offset);
        high_offset = std::max(high_offset, store.offset);
        ++count;
    }
    const Picoseconds began = FrameBegan(view);
    return {
        Format("BAND: %u STORE%s AT THIS DOT, PAST THE PICTURE'S %u ROWS: NO PICTURE SHOWS THEM",
               count, count == 1 ? "" : "S", rows),
        Format("OFFSETS A000:%04X TO A000:%04X", low_offset, high_offset),
        Format("FROM %.3f TO %.3f MS AFTER THE RETRACE", Milliseconds(first - began),
               Milliseconds(last - began)),
    };
}

} // namespace

std::vector<std::string> Probe(const AdapterView& view, unsigned x, unsigned y)
{
    // The byte, row and store answers all rest on graphics rows, so a text screen gets no answer,
    // even over the palette.
    if (view.picture.kind != emulator::Frame::Kind::Graphics) {
        return {};
    }
    if (PicturePanel.Contains(x, y)) {
        // Only this panel's function is given coordinates counted from the panel's corner; the
        // others take the X-ray's own and subtract the corner themselves. Contains has to pass
        // first, or those unsigned subtractions would wrap.
        return ProbePicture(view, x - PicturePanel.x, y - PicturePanel.y);
    }
    if (PlanesPanel.Contains(x, y)) {
        return ProbePlanes(view, PlanesPanel, x, y, false);
    }
    if (WrittenPanel.Contains(x, y)) {
        return ProbePlanes(view, WrittenPanel, x, y, true);
    }
    if (PalettePanel.Contains(x, y)) {
        return ProbePalette(view, x, y);
    }
    if (BeamPanel.Contains(x, y)) {
        return ProbeStrip(view, x, y);
    }
    // Asked ahead of the band, so in a held view a port mark answers wherever the two areas share
    // a point; when nothing is held the band gets its turn.
    if (view.held != nullptr && PortMarks.Contains(x, y)) {
        return ProbePortMark(view, x, y);
    }
    if (OffPictureBand.Contains(x, y)) {
        return ProbeBand(view, x, y);
    }
    return {};
}

} // namespace xray
