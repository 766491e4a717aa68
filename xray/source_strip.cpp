/*
 * Ties a frame's stores and port writes to the code that made them. FunctionKey gives the storing
 * functions their colours; StoreColours looks a store up in that key and DrawFunctionKey prints
 * it, so both agree on the colours. DrawPortMarks and ProbePortMark turn a write's time into a
 * column through the same StripColumn, so what the probe names is what the strip shows.
 */
#include "xray/source_strip.hpp"

#include "xray/source_names.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_palette.hpp"
#include "xray/xray_words.hpp"

#include <algorithm>

namespace xray {

namespace {

using emulator::AdapterView;
using emulator::PortEvent;

// The key's lines at most.
constexpr unsigned KeyLines = 2;

// How near a tick the pointer must be, in strip columns either way.
constexpr unsigned TickReach = 1;

bool IsWrite(const PortEvent& event)
{
    return event.direction == PortEvent::Direction::Out;
}

} // namespace

// Builds the key in one pass, comparing a store with the one before it first, so that the search
// through the key runs only where the function changes. A function that returns after another has
// run is found there and not added twice.
std::vector<FunctionColour> FunctionKey(const AdapterView& view)
{
    std::vector<FunctionColour> key;
    const pc::SourceSite* last = nullptr; // stores come in runs of one function
    for (const emulator::StoreEvent& store : view.stores) {
        if (last != nullptr && SameFunction(*last, store.source)) {
            continue;
        }
        last = &store.source;
        const bool known = std::any_of(key.begin(), key.end(), [&](const FunctionColour& entry) {
            return SameFunction(entry.site, store.source);
        });
        if (!known) {
            // Functions past the end of the palette share its last colour: were there 4 colours,
            // the sixth function, with 5 in the key, would take index 3.
            const size_t colour = std::min(key.size(), FunctionColours.size() - 1);
            key.push_back({store.source, FunctionColours[colour]});
        }
    }
    return key;
}

// The last colour is also the answer for a store whose function is not in the key, as when it
// comes from a view other than the one given to the constructor.
emulator::Rgb StoreColours::Of(const emulator::StoreEvent& store) const
{
    for (const FunctionColour& entry : key_) {
        if (SameFunction(entry.site, store.source)) {
            return entry.colour;
        }
    }
    return FunctionColours.back();
}

// Port reads leave no tick. Writes that fall in one column are drawn over each other and look like
// one.
void DrawPortMarks(const AdapterView& view, Canvas& canvas)
{
    for (const PortEvent& event : view.ports) {
        if (IsWrite(event)) {
            canvas.Fill(
                {PortMarks.x + StripColumn(view, event.time), PortMarks.y, 1, PortMarks.height},
                PortMarkColour);
        }
    }
}

void DrawFunctionKey(const AdapterView& view, unsigned x, unsigned y, Canvas& canvas)
{
    const std::string_view heading = "STORES BY FUNCTION:";
    canvas.Text(x, y, heading);
    // The heading is 19 characters and one blank follows, so the first entry starts 20 character
    // cells from x.
    unsigned at = x + static_cast<unsigned>(heading.size() + 1) * CharacterWidth;
    unsigned line = 0;
    const std::vector<FunctionColour> key = FunctionKey(view);
    for (size_t i = 0; i < key.size(); ++i) {
        std::string name = QualifiedFunction(key[i].site);
        if (name.empty()) {
            name = "NOT KNOWN";
        }
        // The last colour stands for several functions only when the key is longer than the
        // palette; at exactly the palette's size it keeps its own function's name.
        if (i + 1 == FunctionColours.size() && key.size() > FunctionColours.size()) {
            name = "THE REST";
        }
        // One cell for the square, the name, and a blank. A name of 5 characters takes 7 cells,
        // and with the extra cell added after drawing the next entry starts 8 cells on.
        const unsigned width = static_cast<unsigned>(name.size() + 2) * CharacterWidth;
        // The first entry that does not fit moves to the second line; the next one brings `line`
        // to KeyLines and ends the key, leaving out the entries that remain.
        if (at + width > TextArea.Right()) {
            if (++line == KeyLines) {
                break;
            }
            at = x;
            y += CharacterHeight;
        }
        canvas.Fill({at, y, GlyphWidth, GlyphHeight}, key[i].colour);
        canvas.Text(at + CharacterWidth, y, name);
        at += width + CharacterWidth;
        // Entries from here on share the colour just named.
        if (i + 1 == FunctionColours.size()) {
            break;
        }
    }
}

// The event's index decides between two readings of an index port: with one, the name is that of
// the register it selects; without one, the port itself. A data port without an index gets the
// bare name of its block. The CRT controller and input status 1 each appear at a monochrome and a
// colour address.
std::string PortName(const PortEvent& event)
{
    const unsigned port = event.port;
    const auto block = [&](const char* name) -> std::string {
        return event.index ? Format("%s REGISTER %02X", name, *event.index) : Format("%s", name);
    };
    switch (port) {
    case 0x3C4:
        return event.index ? block("SEQUENCER") : "SEQUENCER INDEX";
    case 0x3C5:
        return block("SEQUENCER");
    case 0x3CE:
        return event.index ? block("GRAPHICS CONTROLLER") : "GRAPHICS CONTROLLER INDEX";
    case 0x3CF:
        return block("GRAPHICS CONTROLLER");
    case 0x3B4:
    case 0x3D4:
        return event.index ? block("CRT CONTROLLER") : "CRT CONTROLLER INDEX";
    case 0x3B5:
    case 0x3D5:
        return block("CRT CONTROLLER");
    case 0x3C0:
        return event.index ? block("ATTRIBUTE CONTROLLER") : "ATTRIBUTE CONTROLLER INDEX";
    case 0x3C1:
        return block("ATTRIBUTE CONTROLLER");
    case 0x3C2:
        return "MISCELLANEOUS OUTPUT";
    case 0x3C6:
        return "PEL MASK";
    case 0x3C7:
        return "DAC READ INDEX";
    case 0x3C8:
        return "DAC WRITE INDEX";
    case 0x3C9:
        return "DAC DATA";
    case 0x3BA:
    case 0x3DA:
        return "INPUT STATUS 1";
    default:
        return "NO REGISTER OF THE ADAPTER";
    }
}

std::vector<std::string> ProbePortMark(const AdapterView& view, unsigned x, unsigned y)
{
    if (!PortMarks.Contains(x, y)) {
        return {};
    }
    const unsigned column = x - PortMarks.x;
    // The write drawn last at the nearest tick is the one the strip shows.
    const PortEvent* nearest = nullptr;
    unsigned best = TickReach + 1;
    for (const PortEvent& event : view.ports) {
        if (!IsWrite(event)) {
            continue;
        }
        const unsigned tick = StripColumn(view, event.time);
        // Both columns are unsigned, so the smaller is taken from the larger: tick 37 and column
        // 40 give 3, where a plain difference would wrap.
        const unsigned distance = tick > column ? tick - column : column - tick;
        // Equal distances replace the earlier find, so of writes in one column, or of two ticks
        // equally far to the left and right, the later in view.ports is kept.
        if (distance <= best) {
            best = distance;
            nearest = &event;
        }
    }
    if (nearest == nullptr) {
        return {};
    }
    // Counted at the column of the write found, which need not be the column under the pointer.
    const unsigned writes = static_cast<unsigned>(
        std::count_if(view.ports.begin(), view.ports.end(), [&](const PortEvent& event) {
            return IsWrite(event) &&
                   StripColumn(view, event.time) == StripColumn(view, nearest->time);
        }));
    std::vector<std::string> lines{
        Format("PORT WRITE %03X = %02X: %s", nearest->port, nearest->value,
               PortName(*nearest).c_str()),
        Format("%.3f MS AFTER THE RETRACE, THE BEAM ON SCAN LINE %u",
               Milliseconds(nearest->time - FrameBegan(view)), BeamLineAt(view, nearest->time)),
    };
    if (const std::string source = SourceText(nearest->source); !source.empty()) {
        lines.push_back("MADE BY " + source);
    }
    if (writes > 1) {
        lines.push_back(Format("THE LAST OF %u PORT WRITES AT THIS TICK", writes));
    }
    return lines;
}

} // namespace xray
