// The what-if picture in the X-ray: the held picture's planes scanned out
// again under the changes asked for, drawn where the strip and the band
// under it stand, pixel for pixel as the picture panel draws the picture.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "presentation/geometry.hpp"
#include "xray/what_if.hpp"
#include "xray/xray_canvas.hpp"

namespace xray {

// The strip and its band together.
constexpr Rect WhatIfPanel{BeamPanel.x, BeamPanel.y, BeamPanel.width,
                           OffPictureBand.Bottom() - BeamPanel.y};

void DrawWhatIf(const emulator::AdapterView& view, const WhatIf& what_if, Canvas& canvas);

} // namespace xray
