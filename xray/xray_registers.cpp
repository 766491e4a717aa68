/*
 * Turns an adapter's register state into text in two ways. The decoded way pairs each line with
 * the registers it is read from, so a changed register can be traced to the lines it affects. The
 * raw way has one layout routine that builds the hex lines and, on request, records where each
 * value stands. Plain printing and the marking of changes both go through it, which keeps marks
 * and lines aligned.
 */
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
    // Byte leaves the switch for the return below it, so a value outside the three named units
    // also reads BYTE.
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
    // Plane 0 comes first and a clear bit leaves a dash, so each digit keeps its column: 0x05 over
    // four planes gives 0-2-.
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        digits += (planes & (1u << plane)) ? static_cast<char>('0' + plane) : '-';
    }
    return digits;
}

} // namespace

std::vector<DecodedRegister> DecodedRegisters(const emulator::AdapterView& view)
{
    namespace block = emulator::register_block;
    namespace seq = emulator::sequencer_index;
    namespace crt = emulator::crtc_index;
    const emulator::Vga& vga = view.vga;
    const emulator::VgaCrtc& crtc = vga.crtc;
    const emulator::VgaSequencer& sequencer = vga.sequencer;
    const emulator::BeamTiming& timing = view.timing;
    const double dot_clock_mhz = static_cast<double>(vga.DotClockHz()) / HertzPerMegahertz;
    // Each register named here stands behind more than one line below, since a VGA register can
    // pack bits of several settings. LINE COMPARE lists three because its value is ten bits wide,
    // with bit 8 in the overflow register and bit 9 in maximum scan line.
    const RegisterRef memory_mode{block::Sequencer, seq::MemoryMode};
    const RegisterRef overflow{block::Crtc, crt::Overflow};
    const RegisterRef max_scan{block::Crtc, crt::MaximumScanLine};
    const RegisterRef underline{block::Crtc, crt::UnderlineLocation};
    const RegisterRef mode_control{block::Crtc, crt::ModeControl};
    const RegisterRef h_total{block::Crtc, crt::HorizontalTotal};
    const RegisterRef v_total{block::Crtc, crt::VerticalTotal};
    const RegisterRef clocking{block::Sequencer, seq::ClockingMode};
    const RegisterRef misc{block::MiscOutput, 0};
    // ODD/EVEN is negated because the sequencer's flag is a disable: when it is set, the line
    // reads OFF. STORES counts events and reads no register, so its list is empty.
    return {
        {Format("PICTURE %uX%u PIXELS", view.picture.width, view.picture.height),
         {{block::Crtc, crt::HorizontalDisplayEnd},
          {block::Crtc, crt::VerticalDisplayEnd},
          overflow,
          max_scan,
          clocking,
          {block::Attribute, emulator::attribute_index::ModeControl},
          {block::Graphics, emulator::graphics_index::GraphicsMode},
          {block::Graphics, emulator::graphics_index::Miscellaneous}}},
        {Format("CHAIN4 %s", OnOff(sequencer.Chain4())), {memory_mode}},
        {Format("ODD/EVEN %s", OnOff(!sequencer.OddEvenDisable())), {memory_mode}},
        {Format("ADDRESS UNIT %s", UnitName(crtc.Addressing())), {underline, mode_control}},
        {Format("256 COLOURS %s", OnOff(vga.graphics.Shift256())),
         {{block::Graphics, emulator::graphics_index::GraphicsMode}}},
        {Format("MAP MASK PLANES %s", PlaneDigits(sequencer.MapMask()).c_str()),
         {{block::Sequencer, seq::MapMask}}},
        {Format("START ADDRESS %04X", crtc.StartAddress()),
         {{block::Crtc, crt::StartAddressHigh}, {block::Crtc, crt::StartAddressLow}}},
        {Format("OFFSET %u: %u BYTES", unsigned{crtc.Offset()}, crtc.RowBytes()),
         {{block::Crtc, crt::Offset}, underline, mode_control}},
        {Format("LINE COMPARE %u", crtc.LineCompare()),
         {{block::Crtc, crt::LineCompare}, overflow, max_scan}},
        {Format("ROW HEIGHT %u LINES", crtc.LinesPerRow()), {max_scan}},
        {Format("DOUBLE SCAN %s", OnOff(crtc.DoubleScan())), {max_scan}},
        {Format("H TOTAL %u CHARACTERS", crtc.HorizontalTotal()), {h_total}},
        {Format("V TOTAL %u LINES", timing.total_lines), {v_total, overflow}},
        {Format("DOT CLOCK %.3f MHZ", dot_clock_mhz), {misc}},
        {Format("FRAME %.2f MS", Milliseconds(timing.Frame())),
         {h_total, v_total, overflow, clocking, misc}},
        {Format("PEL MASK %02X", vga.dac.pel_mask), {{block::PelMask, 0}}},
        {Format("STORES %zu", view.stores.size()), {}},
    };
}

std::vector<std::string> RegisterLines(const emulator::AdapterView& view)
{
    std::vector<std::string> lines;
    for (DecodedRegister& decoded : DecodedRegisters(view)) {
        lines.push_back(std::move(decoded.text));
    }
    return lines;
}

bool Changed(const emulator::RegisterSnapshot& before, const emulator::RegisterSnapshot& now,
             RegisterRef which)
{
    // No bounds are tested here: the block and index must exist in both snapshots, and both must
    // list their blocks in the same order.
    return before[which.block].values[which.index] != now[which.block].values[which.index];
}

namespace {

// The raw lines, and where each value stands in them when `places` asks.
std::vector<std::string> RawLayout(const emulator::RegisterSnapshot& blocks,
                                   std::vector<RawValueMark>* places)
{
    std::vector<std::string> lines;
    std::string singles;
    // Must run right after a value is appended, since it takes the line's last two characters as
    // that value: after "3C4 00: 03" the length is 10, so the column is 8. The count of finished
    // lines is the right line number for an indexed block, whose line is pushed next.
    const auto place = [&](const std::string& line, unsigned block, uint8_t index) {
        if (places != nullptr) {
            const unsigned column = static_cast<unsigned>(line.size()) - 2;
            places->push_back({static_cast<unsigned>(lines.size()), column, line.substr(column),
                               RegisterRef{block, index}});
        }
    };
    for (unsigned b = 0; b < blocks.size(); ++b) {
        const emulator::RegisterBlock& block = blocks[b];
        if (!block.indexed) {
            // Two spaces part an entry from the one before it, so in "3C2: 63  3C6: FF" the values
            // stand at columns 5 and 14.
            singles += Format(singles.empty() ? "%03X: %02X" : "  %03X: %02X", block.port,
                              block.values[0]);
            place(singles, b, 0);
            continue;
        }
        for (unsigned first = 0; first < block.count; first += RawValuesALine) {
            std::string line = Format("%03X %02X:", block.port, first);
            // A block's last line may be short: with nine registers, the second line starts at 05
            // and ends after index 08.
            const unsigned end = std::min<unsigned>(first + RawValuesALine, block.count);
            for (unsigned index = first; index < end; ++index) {
                line += Format(" %02X", block.values[index]);
                place(line, b, static_cast<uint8_t>(index));
            }
            lines.push_back(std::move(line));
        }
    }
    // A single's mark took whatever line count stood when its block was met. Only now does the
    // count equal the index its line will get, so this must run before the push below.
    if (places != nullptr) {
        // The singles' line comes last: its values' places are on it.
        for (RawValueMark& mark : *places) {
            if (!blocks[mark.from.block].indexed) {
                mark.line = static_cast<unsigned>(lines.size());
            }
        }
    }
    lines.push_back(std::move(singles));
    return lines;
}

} // namespace

std::vector<std::string> RawRegisterLines(const emulator::Vga& vga)
{
    return RawLayout(emulator::RegisterBlocks(vga), nullptr);
}

std::vector<RawValueMark> ChangedRawValues(const emulator::Vga& vga,
                                           const emulator::RegisterSnapshot& before)
{
    const emulator::RegisterSnapshot now = emulator::RegisterBlocks(vga);
    std::vector<RawValueMark> places;
    // Only the marks are kept. Layout and comparison share one reading, so a mark's text is the
    // present value, not the earlier one.
    RawLayout(now, &places);
    std::erase_if(places,
                  [&](const RawValueMark& mark) { return !Changed(before, now, mark.from); });
    return places;
}

} // namespace xray
