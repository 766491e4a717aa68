// The X-ray's probe: what stands under a point of the X-ray, in words. A
// pixel of the picture, a byte of a plane or of the Written view, a DAC
// entry of the palette, or a store of the strip: where it lives in video
// memory (the CPU's offset in segment A000h, the plane and the address
// within it), its value and the colour it shows, and for a store when it
// came, where the beam was, and whether the picture shows it and why. At a
// dot of the band past the picture: how many stores, their offsets and
// times.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <string>
#include <vector>

namespace xray {

// The probe's lines for the X-ray point (x, y); empty where the point
// shows nothing to probe.
std::vector<std::string> Probe(const emulator::AdapterView& view, unsigned x, unsigned y);

} // namespace xray
