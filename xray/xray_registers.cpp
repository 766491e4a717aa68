#include "xray/xray_registers.hpp"

#include "emulator/vga_register_blocks.hpp"
#include "xray/xray_words.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace xray {

namespace {

constexpr double HertzPerMegahertz = 1e6;
constexpr unsigned RawValuesALine = 5;

const char* OnOff(bool on)
{
    return on ? "ON" : "OFF";
}

const char* UnitName(emulator::AddressUnit unit)
{
    switch (unit) {
    case emulator::AddressUnit::Doubleword:
        return "DWORD";
    case emulator::AddressUnit::Word:
        return "WORD";
    case emulator::AddressUnit::Byte:
        break;
    }
    return "BYTE";
}

std::string PlaneDigits(uint8_t planes)
{
    std::string digits;
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        digits += (planes & (1u << plane)) ? static_cast<char>('0' + plane) : '-';
    }
    return digits;
}

} // namespace

std::vector<std::string> RegisterLines(const emulator::AdapterView& view)
{
    const emulator::Vga& vga = view.vga;
    const emulator::VgaCrtc& crtc = vga.crtc;
    const emulator::VgaSequencer& seq = vga.sequencer;
    const emulator::BeamTiming& timing = view.timing;
    const double dot_clock_mhz = static_cast<double>(vga.DotClockHz()) / HertzPerMegahertz;
    return {
        Format("PICTURE %uX%u PIXELS", view.picture.width, view.picture.height),
        Format("CHAIN4 %s", OnOff(seq.Chain4())),
        Format("ODD/EVEN %s", OnOff(!seq.OddEvenDisable())),
        Format("ADDRESS UNIT %s", UnitName(crtc.Addressing())),
        Format("256 COLOURS %s", OnOff(vga.graphics.Shift256())),
        Format("MAP MASK PLANES %s", PlaneDigits(seq.MapMask()).c_str()),
        Format("START ADDRESS %04X", crtc.StartAddress()),
        Format("OFFSET %u: %u BYTES", unsigned{crtc.Offset()}, crtc.RowBytes()),
        Format("LINE COMPARE %u", crtc.LineCompare()),
        Format("ROW HEIGHT %u LINES", crtc.LinesPerRow()),
        Format("DOUBLE SCAN %s", OnOff(crtc.DoubleScan())),
        Format("H TOTAL %u CHARACTERS", crtc.HorizontalTotal()),
        Format("V TOTAL %u LINES", timing.total_lines),
        Format("DOT CLOCK %.3f MHZ", dot_clock_mhz),
        Format("FRAME %.2f MS", Milliseconds(timing.Frame())),
        Format("PEL MASK %02X", vga.dac.pel_mask),
        Format("STORES %zu", view.stores.size()),
    };
}

std::vector<std::string> RawRegisterLines(const emulator::Vga& vga)
{
    std::vector<std::string> lines;
    std::string singles;
    for (const emulator::RegisterBlock& block : emulator::RegisterBlocks(vga)) {
        if (!block.indexed) {
            singles += Format(singles.empty() ? "%03X: %02X" : "  %03X: %02X", block.port,
                              block.values[0]);
            continue;
        }
        for (unsigned first = 0; first < block.count; first += RawValuesALine) {
            std::string line = Format("%03X %02X:", block.port, first);
            const unsigned end = std::min<unsigned>(first + RawValuesALine, block.count);
            for (unsigned index = first; index < end; ++index) {
                line += Format(" %02X", block.values[index]);
            }
            lines.push_back(std::move(line));
        }
    }
    lines.push_back(std::move(singles));
    return lines;
}

} // namespace xray
