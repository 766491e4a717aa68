#include "xray/state_files.hpp"

#include "emulator/vga_register_blocks.hpp"
#include "xray/xray_composer.hpp"

#include <cinttypes>
#include <cstdio>

namespace xray {

std::vector<uint8_t> PlanesBytes(const emulator::Vga& vga)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(emulator::VgaMemory::PlaneCount * emulator::VgaMemory::PlaneSize);
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        bytes.insert(bytes.end(), vga.memory[plane].begin(), vga.memory[plane].end());
    }
    return bytes;
}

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
    return text;
}

std::string StoresCsv(const emulator::AdapterView& view)
{
    const xray::StorePlacer placer(view);
    const emulator::Picoseconds frame_began = xray::FrameBegan(view);
    std::string text = "time_ps,offset,map_mask,value,size,scan_line,shown\n";
    for (const emulator::StoreEvent& store : view.stores) {
        const std::optional<xray::StoreDot> dot = placer.Place(store);
        char line[96];
        // The value as many hex digits as the store has bytes, the most
        // significant first.
        const int value_digits = 2 * store.bytes;
        std::snprintf(line, sizeof line, "%" PRId64 ",%04X,%02X,%0*" PRIX32 ",%u,",
                      store.time - frame_began, store.offset, store.map_mask, value_digits,
                      store.value, static_cast<unsigned>(store.bytes));
        text += line;
        if (dot && dot->scan_line) {
            text += std::to_string(*dot->scan_line);
        }
        text += dot && dot->in_this_picture ? ",1\n" : ",0\n";
    }
    return text;
}

} // namespace xray
