// The X-ray as a picture like the adapter's: palette indices and their
// colours, so that every screen and recording that takes the adapter's
// pictures takes the X-ray too.
#pragma once

#include "emulator/adapter_watch.hpp"

#include <vector>

namespace host::xray {

// The X-ray's colours as palette indices: each colour gets its own index, in
// the order the rows first show it, while there are indices left; any
// further colour takes the nearest of those.
void IndexColours(const std::vector<emulator::Rgb>& image, emulator::Frame& out);

// Composes the X-ray of `view` (in `scratch`) into `out`, a graphics
// picture of Width x Height with the number and time of the view's picture.
void ComposeIndexed(const emulator::AdapterView& view, std::vector<emulator::Rgb>& scratch,
                    emulator::Frame& out);

} // namespace host::xray
