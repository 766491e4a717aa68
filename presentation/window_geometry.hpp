// Where the adapter's picture lands in a window: the arithmetic of a 4:3
// monitor, kept free of any window system so that it can be checked alone.
//
// A VGA monitor showed every mode on the same 4:3 tube, so 320 x 200 pixels
// appear 1.2 times taller than wide. The picture fills the largest 4:3
// rectangle the window holds, centred, with black bars round it. To stay
// crisp it is first enlarged by whole numbers (every pixel the same block),
// and only the remainder is made up by a linear filter; where the whole
// numbers already fill the rectangle, no filter is needed.
#pragma once

#include "presentation/geometry.hpp"

#include <optional>

namespace presentation {

// The monitor's shape, whatever the mode's pixel count.
constexpr Size MonitorAspect{4, 3};

// The largest of 1600 x 1200, 1280 x 960, 960 x 720, 640 x 480 and
// 320 x 240 that fits the desktop; the smallest when none does.
Size DefaultWindowSize(Size desktop);

// The largest 4:3 rectangle inside the window, centred; empty when the
// window has no area.
Rect Letterbox(Size window);

struct ScalePlan
{
    Rect target;         // where the picture goes in the window
    Size prescaled;      // the picture enlarged by whole numbers
    bool smooth = false; // a linear filter takes `prescaled` to `target`
    bool operator==(const ScalePlan&) const = default;
};

// How a picture of `picture` pixels is shown in a window of `window` pixels.
ScalePlan PlanScale(Size picture, Size window);

// The same enlarged by whole numbers only, centred, where the window holds
// it at least once (the X-ray: crisp lettering, each pixel of the window one
// of the picture's); PlanScale's plan where it does not.
ScalePlan PlanWholeScale(Size picture, Size window);

// The picture's pixel under a point of the window, where the picture of
// `picture` pixels is shown in `target` of a window `pixels` in size whose
// pointer counts `points` (fewer on a display of high density); empty off
// the picture.
std::optional<Point> PictureAt(Size picture, const Rect& target, Size pixels, Size points,
                               Point pointer);

} // namespace presentation
