/*
 * Turns the adapter's state into the contents of files, returned as bytes or text for the caller
 * to write. Planes, DAC and registers need only the Vga; the two CSV tables take the view's stores
 * and port events, one row each in the order the view holds them. Their times are counted from
 * FrameBegan, so rows of both tables can be set side by side.
 */
#include "xray/state_files.hpp"

#include "emulator/vga_register_blocks.hpp"
#include "xray/hidden_state.hpp"
#include "xray/source_names.hpp"
#include "xray/xray_composer.hpp"

#include <cinttypes>
#include <cstdio>

namespace xray {

// The planes follow one another whole, not interleaved: offset n of plane p is at p * PlaneSize +
// n.
std::vector<uint8_t> PlanesBytes(const emulator::Vga& vga)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(emulator::VgaMemory::PlaneCount * emulator::VgaMemory::PlaneSize);
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        bytes.insert(bytes.end(), vga.memory[plane].begin(), vga.memory[plane].end());
    }
    return bytes;
}

// Three bytes an entry in the order red, green, blue, so entry 5 starts at byte 15.
std::vector<uint8_t> DacBytes(const emulator::Vga& vga)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(3 * vga.dac.Entries().size());
    for (const emulator::DacEntry& entry : vga.dac.Entries()) {
        bytes.push_back(emulator::DacLevel(entry.red));
        bytes.push_back(emulator::DacLevel(entry.green));
        bytes.push_back(emulator::DacLevel(entry.blue));
    }
    return bytes;
}

std::string RegistersText(const emulator::Vga& vga)
{
    std::string text;
    for (const emulator::RegisterBlock& block : emulator::RegisterBlocks(vga)) {
        for (uint8_t index = 0; index < block.count; ++index) {
            // The longer form, such as "3D4[0C] = 0D" with its newline, takes 13 characters and
            // the ending null.
            char line[24];
            if (block.indexed) {
                std::snprintf(line, sizeof line, "%03X[%02X] = %02X\n", block.port, index,
                              block.values[index]);
            } else {
                std::snprintf(line, sizeof line, "%03X = %02X\n", block.port, block.values[index]);
            }
            text += line;
        }
    }
    return text + HiddenStateText(vga);
}

namespace {

// The source site as a CSV field: quoted, its quotes doubled, where it
// holds a comma, a quote or a line break.
std::string SourceField(const pc::SourceSite& site)
{
    const std::string text = SourceText(site);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    // A field holding a,"b" comes out as "a,""b""", which a CSV reader turns back into the same
    // text.
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

} // namespace

std::string StoresCsv(const emulator::AdapterView& view)
{
    const xray::StorePlacer placer(view);
    const emulator::Picoseconds frame_began = xray::FrameBegan(view);
    std::string text = "time_ps,offset,map_mask,value,size,scan_line,shown,source\n";
    for (const emulator::StoreEvent& store : view.stores) {
        const std::optional<xray::StoreDot> dot = placer.Place(store);
        // Holds just the numeric fields, whose widths are bounded. The source has no such bound
        // and is appended to the string directly.
        char line[96];
        // The value as many hex digits as the store has bytes, the most
        // significant first.
        const int value_digits = 2 * store.bytes;
        // The star takes its width from value_digits, which must be an int: a two-byte store of 5
        // is written 0005.
        std::snprintf(line, sizeof line, "%" PRId64 ",%04X,%02X,%0*" PRIX32 ",%u,",
                      store.time - frame_began, store.offset, store.map_mask, value_digits,
                      store.value, static_cast<unsigned>(store.bytes));
        text += line;
        // Without a placed dot or a scan line the field stays empty, but its comma still follows,
        // so the columns after it keep their places.
        if (dot && dot->scan_line) {
            text += std::to_string(*dot->scan_line);
        }
        // The first comma closes the scan line's field and the second opens the source's. A store
        // that could not be placed counts as not shown.
        text += dot && dot->in_this_picture ? ",1," : ",0,";
        text += SourceField(store.source) + '\n';
    }
    return text;
}

std::string PortsCsv(const emulator::AdapterView& view)
{
    const emulator::Picoseconds frame_began = xray::FrameBegan(view);
    std::string text = "time_ps,direction,port,index,value,count,scan_line,source\n";
    for (const emulator::PortEvent& event : view.ports) {
        // Left empty for an event without an index, which gives two commas in a row; otherwise it
        // holds two digits and the null.
        char index[4] = "";
        if (event.index) {
            std::snprintf(index, sizeof index, "%02X", *event.index);
        }
        char line[96];
        // The scan line here is the beam's at the time of the access, so each row has one, unlike
        // a store's, which comes from its placed dot.
        std::snprintf(line, sizeof line, "%" PRId64 ",%s,%03X,%s,%02X,%" PRIu32 ",%u,",
                      event.time - frame_began,
                      event.direction == emulator::PortEvent::Direction::In ? "in" : "out",
                      event.port, index, event.value, event.count, BeamLineAt(view, event.time));
        text += line;
        text += SourceField(event.source) + '\n';
    }
    return text;
}

} // namespace xray
