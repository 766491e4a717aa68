// The X-ray's panels, each drawn on its own rectangle of the canvas (see
// xray_composer.hpp for the layout).
#pragma once

#include "emulator/adapter_watch.hpp"
#include "xray/xray_canvas.hpp"

namespace xray {

using presentation::Point;
using presentation::Rect;
using presentation::Size;

void DrawPicture(const emulator::AdapterView& view, Canvas& canvas);
// The strip of one frame: the beam, the retraces and a dot a store, and
// the band of stores past the picture under it.
void DrawBeamStrip(const emulator::AdapterView& view, Canvas& canvas);
void DrawPalette(const emulator::AdapterView& view, Canvas& canvas);
// The planes as the CRT controller walks them, and the bytes written since
// the last picture.
void DrawPlanes(const emulator::AdapterView& view, Canvas& canvas);
// The registers, decoded then raw; in a held view those changed since the
// frame began (or the hold) in ChangedMark.
void DrawRegisters(const emulator::AdapterView& view, Canvas& canvas);
// What no port reads back (HiddenStateLines), beside the timeline where
// its legend is when not held.
void DrawHiddenState(const emulator::AdapterView& view, Canvas& canvas);

} // namespace xray
