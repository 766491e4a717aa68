/*
 * Puts the selected indices, the attribute flip-flop and the DAC's next entries into words twice:
 * in mixed case with newlines for a text file, and in capitals, one string a line, for drawing.
 * Both forms walk the same list of index ports and then add the flip-flop, write and read lines in
 * the same order, seven lines in all. A change to the order or content of one form therefore needs
 * the same change in the other. The Vga is only read, and nothing is kept between calls.
 */
#include "xray/hidden_state.hpp"

#include "xray/xray_words.hpp"

namespace xray {

namespace {

// Red leaves the switch instead of returning from it, so a value outside the three names also
// reads as red and no path ends without a return.
const char* ComponentName(emulator::DacComponent component)
{
    switch (component) {
    case emulator::DacComponent::Green:
        return "green";
    case emulator::DacComponent::Blue:
        return "blue";
    case emulator::DacComponent::Red:
        break;
    }
    return "red";
}

const char* ComponentWord(emulator::DacComponent component)
{
    switch (component) {
    case emulator::DacComponent::Green:
        return "GREEN";
    case emulator::DacComponent::Blue:
        return "BLUE";
    case emulator::DacComponent::Red:
        break;
    }
    return "RED";
}

// The index ports in the order both forms give them; the CRT controller's
// where the miscellaneous output places it.
struct SelectedIndex
{
    unsigned port;
    unsigned index;
};

std::vector<SelectedIndex> SelectedIndices(const emulator::Vga& vga)
{
    return {
        {emulator::VgaSequencer::IndexPort, vga.sequencer.ReadIndex()},
        {emulator::VgaGraphics::IndexPort, vga.graphics.ReadIndex()},
        {vga.CrtcPort(emulator::VgaCrtc::IndexPort), vga.crtc.ReadIndex()},
        {emulator::VgaAttribute::AddressDataPort, vga.attribute.ReadIndex()},
    };
}

} // namespace

std::string HiddenStateText(const emulator::Vga& vga)
{
    std::string text;
    for (const SelectedIndex& selected : SelectedIndices(vga)) {
        text += Format("%03X index = %02X\n", selected.port, selected.index);
    }
    // Port 3C0h takes index and data in turn: "data" means the next write goes to the selected
    // register, "index" that it selects one.
    text += Format("%03X flip-flop = %s\n", emulator::VgaAttribute::AddressDataPort,
                   vga.attribute.ExpectingData() ? "data" : "index");
    // The entry and component say where the next byte lands: after index 10h and one data byte,
    // the red one, this reads 10, next green.
    text += Format("%03X write index = %02X, next %s\n", emulator::VgaDac::WriteIndexPort,
                   vga.dac.NextWriteEntry(), ComponentName(vga.dac.NextWriteComponent()));
    text += Format("%03X read index = %02X, next %s\n", emulator::VgaDac::ReadIndexPort,
                   vga.dac.NextReadEntry(), ComponentName(vga.dac.NextReadComponent()));
    return text;
}

std::vector<std::string> HiddenStateLines(const emulator::Vga& vga)
{
    std::vector<std::string> lines;
    for (const SelectedIndex& selected : SelectedIndices(vga)) {
        lines.push_back(Format("%03X INDEX %02X", selected.port, selected.index));
    }
    lines.push_back(Format("%03X FLIP-FLOP: %s", emulator::VgaAttribute::AddressDataPort,
                           vga.attribute.ExpectingData() ? "DATA" : "INDEX"));
    lines.push_back(Format("%03X WRITE %02X, %s", emulator::VgaDac::WriteIndexPort,
                           vga.dac.NextWriteEntry(), ComponentWord(vga.dac.NextWriteComponent())));
    lines.push_back(Format("%03X READ %02X, %s", emulator::VgaDac::ReadIndexPort,
                           vga.dac.NextReadEntry(), ComponentWord(vga.dac.NextReadComponent())));
    return lines;
}

} // namespace xray
