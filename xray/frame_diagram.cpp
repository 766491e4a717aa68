/*
 * Draws one frame's timing as a map, character clocks across and scan lines down. ReadFrameRegions
 * supplies the counts and spans, AxisRegions reduces each axis to one region a pixel, and
 * DrawFrameDiagram gives each pixel the later of its column's and its row's regions in the enum.
 * The beam mark, the key and the register lines go on after that. The order of Region settles both
 * what hides what and which colour a region gets.
 */
#include "xray/frame_diagram.hpp"

#include "xray/frame_regions.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_words.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace xray {

namespace {

using emulator::AdapterView;
using emulator::Picoseconds;
using emulator::Rgb;

// The frame in the planes' place: 222 x 150, about the shape a 4:3 monitor
// gives a whole 800 x 449 frame; the key and the beam to its right, a line
// a region under it.
constexpr Rect Diagram{PlanesPanel.x, PlanesPanel.y, 222, 150};
constexpr unsigned KeyGap = 8;
constexpr unsigned KeyX = Diagram.Right() + KeyGap;
constexpr unsigned LinesY = Diagram.Bottom() + 5;
constexpr unsigned Swatch = GlyphWidth + 1;

// In the order one drawn over another: retrace within blanking within the
// border, beside the display.
enum class Region : uint8_t
{
    Display,
    Border,
    Blank,
    Retrace
};

struct KeyEntry
{
    Region region;
    const char* word;
    Rgb colour;
};

// Entries stand in Region's order, since DrawFrameDiagram uses a region's value as the index into
// this table's colours.
constexpr std::array<KeyEntry, 4> Key{{
    {Region::Display, "DISPLAY", {64, 96, 168}},
    {Region::Border, "BORDER 3C0[11]", {136, 112, 64}},
    {Region::Blank, "BLANKING", {8, 8, 8}},
    {Region::Retrace, "RETRACE", {176, 64, 64}},
}};

// The region of one counter value along one axis.
Region RegionAt(unsigned value, unsigned total, unsigned displayed, const CounterSpan& blank,
                const CounterSpan& retrace)
{
    // Retrace is tested first, so a value in both spans counts as retrace. With 80 displayed and
    // neither span holding them, value 79 is display and 80 is border.
    if (retrace.Contains(value, total)) {
        return Region::Retrace;
    }
    if (blank.Contains(value, total)) {
        return Region::Blank;
    }
    return value < displayed ? Region::Display : Region::Border;
}

// For each of `pixels` along an axis of `total` counter values, the
// foremost region among the values it covers, so that a span narrower than
// a pixel still shows.
std::vector<Region> AxisRegions(unsigned pixels, unsigned total, unsigned displayed,
                                const CounterSpan& blank, const CounterSpan& retrace)
{
    std::vector<Region> regions(pixels, Region::Display);
    for (unsigned pixel = 0; pixel < pixels; ++pixel) {
        const unsigned first = pixel * total / pixels;
        const unsigned end = std::max(first + 1, (pixel + 1) * total / pixels);
        for (unsigned value = first; value < end; ++value) {
            regions[pixel] =
                std::max(regions[pixel], RegionAt(value, total, displayed, blank, retrace));
        }
    }
    return regions;
}

// "CLOCKS 0-79": the first and last values displayed.
std::string DisplayWords(const char* unit, unsigned displayed)
{
    // Zero is caught first because displayed - 1 would wrap round to the largest unsigned value.
    return displayed == 0 ? std::string("NONE") : Format("%s 0-%u", unit, displayed - 1);
}

std::string SpanWords(const char* unit, const CounterSpan& span, unsigned total)
{
    if (span.count == 0) {
        return "NONE";
    }
    return Format("%s %u-%u", unit, span.first, span.Last(total));
}

void DrawKeyAndBeam(const AdapterView& view, Canvas& canvas)
{
    unsigned y = Diagram.y;
    for (const KeyEntry& entry : Key) {
        canvas.Fill({KeyX, y, Swatch, GlyphHeight}, entry.colour);
        canvas.Text(KeyX + Swatch + 2, y, entry.word);
        y += CharacterHeight;
    }
    if (view.held == nullptr) {
        return;
    }
    const BeamPosition beam = HeldBeam(view, *view.held);
    y += CharacterHeight;
    canvas.Fill({KeyX, y, Swatch, GlyphHeight}, BeamColour);
    canvas.Text(KeyX + Swatch + 2, y, "BEAM HELD AT");
    y += CharacterHeight;
    canvas.Text(KeyX, y, Format("LINE %u", beam.line));
    y += CharacterHeight;
    canvas.Text(KeyX, y, Format("CLOCK %u", beam.clock));
}

// A cross with arms of four pixels, cut off at the diagram's edges. Needs view.held to be set,
// which DrawFrameDiagram checks before calling.
void DrawBeamMark(const AdapterView& view, const FrameRegions& regions, Canvas& canvas)
{
    constexpr unsigned Arm = 4;
    const BeamPosition beam = HeldBeam(view, *view.held);
    const unsigned x = Diagram.x + beam.clock * Diagram.width / regions.clocks;
    const unsigned y = Diagram.y + beam.line * Diagram.height / regions.lines;
    // Raising x before subtracting keeps the arm inside the left edge: 2 pixels in, x is raised to
    // 4 and the arm starts at 0.
    const unsigned left = std::max(x, Diagram.x + Arm) - Arm;
    const unsigned top = std::max(y, Diagram.y + Arm) - Arm;
    const unsigned right = std::min(x + Arm + 1, Diagram.Right());
    const unsigned bottom = std::min(y + Arm + 1, Diagram.Bottom());
    canvas.Fill({left, y, right - left, 1}, BeamColour);
    canvas.Fill({x, top, 1, bottom - top}, BeamColour);
}

} // namespace

std::vector<std::string> FrameDiagramLines(const AdapterView& view)
{
    // The vertical total, display and retrace are the timing's, while vertical blanking is worked
    // out from the registers.
    const FrameRegions r = ReadFrameRegions(view.vga, view.timing);
    return {
        Format("H TOTAL 3D4[00]: %u CLOCKS OF %u DOTS", r.clocks, r.dots_per_clock),
        "H DISPLAY END 3D4[01]: " + DisplayWords("CLOCKS", r.display_clocks),
        "H BLANK 3D4[02]/[03]: " + SpanWords("CLOCKS", r.horizontal_blank, r.clocks),
        "H RETRACE 3D4[04]/[05]: " + SpanWords("CLOCKS", r.horizontal_retrace, r.clocks),
        Format("V TOTAL 3D4[06]/[07]: %u LINES", r.lines),
        "V DISPLAY END 3D4[12]: " + DisplayWords("LINES", r.display_lines),
        "V BLANK 3D4[15]/[16]: " + SpanWords("LINES", r.vertical_blank, r.lines),
        "V RETRACE 3D4[10]/[11]: " + SpanWords("LINES", r.vertical_retrace, r.lines),
    };
}

// Taken from Key, so these match the colours drawn; BeamColour is not among them.
std::vector<Rgb> FrameDiagramColours()
{
    std::vector<Rgb> colours;
    for (const KeyEntry& entry : Key) {
        colours.push_back(entry.colour);
    }
    return colours;
}

BeamPosition HeldBeam(const AdapterView& view, const emulator::HeldMoment& held)
{
    const FrameRegions regions = ReadFrameRegions(view.vga, view.timing);
    const Picoseconds line = view.timing.line;
    const Picoseconds frame = view.timing.Frame();
    // A held time before DisplayBegan leaves a negative remainder, so a frame is added and the
    // remainder taken again: in a frame of 100, -30 becomes 70.
    const Picoseconds since = ((held.time - DisplayBegan(view)) % frame + frame) % frame;
    // Multiplying before dividing keeps the fraction of a line: half way along a line of 100
    // clocks gives clock 50, where dividing first would give 0.
    return {static_cast<unsigned>(since / line),
            static_cast<unsigned>(since % line * regions.clocks / line)};
}

void DrawFrameDiagram(const AdapterView& view, Canvas& canvas)
{
    const FrameRegions r = ReadFrameRegions(view.vga, view.timing);
    canvas.Fill({PlanesPanel.x, PlanesPanel.y - LabelAbove, PlanesPanel.width,
                 PlanesPanel.height + LabelAbove},
                Background);
    canvas.Text(PlanesPanel.x, PlanesPanel.y - LabelAbove,
                Format("FRAME AS THE CRT CONTROLLER SETS IT: %u X %u", r.clocks * r.dots_per_clock,
                       r.lines));
    const std::vector<Region> columns = AxisRegions(Diagram.width, r.clocks, r.display_clocks,
                                                    r.horizontal_blank, r.horizontal_retrace);
    const std::vector<Region> rows =
        AxisRegions(Diagram.height, r.lines, r.display_lines, r.vertical_blank, r.vertical_retrace);
    std::array<uint8_t, Key.size()> index{};
    for (size_t region = 0; region < Key.size(); ++region) {
        index[region] = canvas.IndexOf(Key[region].colour);
    }
    for (unsigned y = 0; y < Diagram.height; ++y) {
        for (unsigned x = 0; x < Diagram.width; ++x) {
            // A pixel is display only where both its column and its row are; a border column
            // crossing a retrace row shows retrace.
            const Region region = std::max(columns[x], rows[y]);
            canvas.PutIndex(Diagram.x + x, Diagram.y + y, index[static_cast<size_t>(region)]);
        }
    }
    // Drawn after the pixels, which would otherwise cover it.
    if (view.held != nullptr) {
        DrawBeamMark(view, r, canvas);
    }
    DrawKeyAndBeam(view, canvas);
    unsigned y = LinesY;
    for (const std::string& line : FrameDiagramLines(view)) {
        canvas.Text(PlanesPanel.x, y, line);
        y += CharacterHeight;
    }
}

} // namespace xray
