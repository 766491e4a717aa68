/*
 * Turns one adapter view into a fixed sequence of labelled lines. RegisterLines takes decoded
 * values from the CRT controller, sequencer, graphics controller, DAC and beam timing, and passes
 * each through Format, with small helpers for switches, address units and plane masks. It only
 * reads the view and returns strings of its own.
 */
#include "console/xray/xray_registers.hpp"

#include <cstdio>

namespace console::xray {

namespace {

constexpr double PicosecondsPerMicrosecond = 1e6;
constexpr double PicosecondsPerMillisecond = 1e9;

// The values go through C variable arguments, so each must match its conversion in `format`. Text
// beyond 63 characters is cut off.
template <typename... Values> std::string Format(const char* format, Values... values)
{
    char line[64];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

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

// Each plane keeps its own position, lowest first: a mask of 05h begins "0-2-".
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
    // At half the dot clock each dot lasts two clocks, so a character counts double.
    const unsigned dots = (seq.EightDotCharacters() ? 8u : 9u) * (seq.HalfDotClock() ? 2u : 1u);
    // Clocks per line over microseconds per line gives MHz: 100 characters of 8 dots in 32,000,000
    // ps is 800 / 32 = 25.000.
    const double dot_clock_mhz = static_cast<double>(crtc.HorizontalTotal() * dots) /
                                 (static_cast<double>(timing.line) / PicosecondsPerMicrosecond);
    return {
        Format("PICTURE %uX%u", view.picture.width, view.picture.height),
        Format("CHAIN4 %s", OnOff(seq.Chain4())),
        Format("ODD/EVEN %s", OnOff(!seq.OddEvenDisable())),
        Format("ADDRESS %s", UnitName(crtc.Addressing())),
        Format("256 COLOURS %s", OnOff(vga.graphics.Shift256())),
        Format("MAP MASK %s", PlaneDigits(seq.MapMask()).c_str()),
        Format("START %04X", crtc.StartAddress()),
        Format("OFFSET %u", crtc.RowPitch() / 2u),
        Format("LINE COMPARE %u", crtc.LineCompare()),
        Format("MAX SCAN LINE %u", crtc.ScanLinesPerRow() - 1u),
        Format("DOUBLE SCAN %s", OnOff(crtc.DoubleScan())),
        Format("H TOTAL %u", crtc.HorizontalTotal()),
        Format("V TOTAL %u", timing.total_lines),
        Format("DOT CLOCK %.3f", dot_clock_mhz),
        Format("FRAME %.2f MS", static_cast<double>(timing.Frame()) / PicosecondsPerMillisecond),
        Format("PEL MASK %02X", vga.dac.pel_mask),
        Format("STORES %zu", view.stores.size()),
    };
}

} // namespace console::xray
