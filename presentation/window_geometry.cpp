/*
 * Works out, in whole pixels, where a picture goes in a window and which picture pixel lies under
 * the pointer. PlanScale builds on Letterbox for the target rectangle, and PlanWholeScale falls
 * back on PlanScale when the picture does not fit once. PictureAt goes the other way, from a
 * pointer position back through such a target.
 */
#include "presentation/window_geometry.hpp"

#include <cstdint>

#include <algorithm>
#include <array>

namespace presentation {

namespace {

// Whole multiples of 320 x 240, largest first.
constexpr std::array<Size, 5> WindowSizes{
    {{1600, 1200}, {1280, 960}, {960, 720}, {640, 480}, {320, 240}}};

} // namespace

Size DefaultWindowSize(Size desktop)
{
    for (const Size size : WindowSizes) {
        if (size.width <= desktop.width && size.height <= desktop.height) {
            return size;
        }
    }
    return WindowSizes.back();
}

Rect Letterbox(Size window)
{
    if (window.width == 0 || window.height == 0) {
        return {};
    }
    // The cross products compare the shapes without fractions. For 1000 x 600, 3000 >= 2400 means
    // the window is too wide, so the width becomes (2400 + 1) / 3 = 800 and the bars are 100 each.
    Size fit = window;
    // Rounded to the nearest pixel, which never exceeds the window.
    if (window.width * MonitorAspect.height >= window.height * MonitorAspect.width) {
        fit.width =
            (window.height * MonitorAspect.width + MonitorAspect.height / 2) / MonitorAspect.height;
    } else {
        fit.height =
            (window.width * MonitorAspect.height + MonitorAspect.width / 2) / MonitorAspect.width;
    }
    fit.width = std::max(fit.width, 1u);
    fit.height = std::max(fit.height, 1u);
    return {(window.width - fit.width) / 2, (window.height - fit.height) / 2, fit.width,
            fit.height};
}

ScalePlan PlanScale(Size picture, Size window)
{
    ScalePlan plan;
    plan.target = Letterbox(window);
    if (picture.width == 0 || picture.height == 0 || plan.target.width == 0) {
        plan.prescaled = picture;
        return plan;
    }
    // At least 1, so a target smaller than the picture leaves it unenlarged and the filter shrinks
    // it.
    const unsigned across = std::max(1u, plan.target.width / picture.width);
    const unsigned down = std::max(1u, plan.target.height / picture.height);
    plan.prescaled = {picture.width * across, picture.height * down};
    plan.smooth =
        plan.prescaled.width != plan.target.width || plan.prescaled.height != plan.target.height;
    return plan;
}

ScalePlan PlanWholeScale(Size picture, Size window)
{
    // The smaller ratio fits both ways: 320 x 200 in 1000 x 600 gives 3, so 960 x 600 placed at
    // {20, 0}.
    const unsigned times =
        picture.width == 0 || picture.height == 0
            ? 0
            : std::min(window.width / picture.width, window.height / picture.height);
    if (times == 0) {
        return PlanScale(picture, window);
    }
    const Size size{picture.width * times, picture.height * times};
    return {{(window.width - size.width) / 2, (window.height - size.height) / 2, size.width,
             size.height},
            size,
            false};
}

std::optional<Point> PictureAt(Size picture, const Rect& target, Size pixels, Size points,
                               Point pointer)
{
    if (points.width == 0 || points.height == 0 || target.width == 0 || target.height == 0) {
        return std::nullopt;
    }
    // Widened to 64 bits so the product cannot overflow; point 500 of 1000 across 2000 pixels is
    // pixel 1000.
    const auto x = static_cast<unsigned>(uint64_t{pointer.x} * pixels.width / points.width);
    const auto y = static_cast<unsigned>(uint64_t{pointer.y} * pixels.height / points.height);
    // Must come before the subtractions below, which would wrap for a point left of or above the
    // target.
    if (!target.Contains(x, y)) {
        return std::nullopt;
    }
    return Point{static_cast<unsigned>(uint64_t{x - target.x} * picture.width / target.width),
                 static_cast<unsigned>(uint64_t{y - target.y} * picture.height / target.height)};
}

} // namespace presentation
