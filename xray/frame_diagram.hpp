// The whole frame as the CRT controller sets it, drawn in place of the four
// planes when the console asks for it: display, border, blanking and
// retrace across (character clocks) and down (scan lines), each labelled
// with the registers that set it and its counter values, and in a held
// view the beam where it was held.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "xray/xray_canvas.hpp"

#include <string>
#include <vector>

namespace xray {

// The lines under the diagram, one a region: "H TOTAL 3D4[00]: 100
// CLOCKS OF 8 DOTS", "V RETRACE 3D4[10]/[11]: LINES 412-413", ...
std::vector<std::string> FrameDiagramLines(const emulator::AdapterView& view);

// Where the beam was at the held moment: its scan line and character
// clock, counted as FrameRegions counts them.
struct BeamPosition
{
    unsigned line;
    unsigned clock;
};
BeamPosition HeldBeam(const emulator::AdapterView& view, const emulator::HeldMoment& held);

// The colours of its regions, which a held X-ray keeps room for.
std::vector<emulator::Rgb> FrameDiagramColours();

// Into PlanesPanel, with its label above it.
void DrawFrameDiagram(const emulator::AdapterView& view, Canvas& canvas);

} // namespace xray
