// The registers' column: the decoded registers and the raw ones, with what
// changed marked in a held view, and what no port reads back beside the
// timeline.
#include "emulator/vga_register_blocks.hpp"
#include "xray/hidden_state.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_panels.hpp"
#include "xray/xray_registers.hpp"

#include <algorithm>
#include <string>

namespace xray {

using emulator::AdapterView;

void DrawRegisters(const AdapterView& view, Canvas& canvas)
{
    // A held view marks what changed since the frame began (or the hold).
    const emulator::RegisterSnapshot* before =
        view.held != nullptr ? view.registers_before : nullptr;
    const emulator::RegisterSnapshot now = emulator::RegisterBlocks(view.vga);
    unsigned y = RegistersArea.y;
    for (const DecodedRegister& decoded : DecodedRegisters(view)) {
        const bool changed =
            before != nullptr &&
            std::any_of(decoded.from.begin(), decoded.from.end(),
                        [&](RegisterRef which) { return Changed(*before, now, which); });
        canvas.Text(RegistersArea.x, y, decoded.text, changed ? ChangedMark : LabelColour);
        y += CharacterHeight;
    }
    y += CharacterHeight / 2;
    canvas.Text(RegistersArea.x, y, "PORT INDEX: HEX");
    y += CharacterHeight;
    const unsigned raw_top = y;
    for (const std::string& line : RawRegisterLines(view.vga)) {
        canvas.Text(RegistersArea.x, y, line);
        y += CharacterHeight;
    }
    if (before != nullptr) {
        for (const RawValueMark& mark : ChangedRawValues(view.vga, *before)) {
            canvas.Text(RegistersArea.x + mark.column * CharacterWidth,
                        raw_top + mark.line * CharacterHeight, mark.text, ChangedMark);
        }
    }
}

void DrawHiddenState(const AdapterView& view, Canvas& canvas)
{
    unsigned y = TimelinePanel.y;
    for (const std::string& line : HiddenStateLines(view.vga)) {
        canvas.Text(RegistersArea.x, y, line);
        y += CharacterHeight;
    }
}

} // namespace xray
