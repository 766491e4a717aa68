// Sizes and places in whole pixels, shared by everything that lays a
// picture out: the X-ray's panels, the window's letterbox and the
// terminal's picture and cells. Pixel counts are never negative, and the
// adapter's frames count theirs unsigned too; only the window system uses
// signed ints, converted where it is called.
#pragma once

namespace presentation {

struct Size
{
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const Size&) const = default;
};

struct Point
{
    unsigned x = 0;
    unsigned y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect
{
    unsigned x = 0;
    unsigned y = 0;
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const Rect&) const = default;

    // One past the last column and row inside.
    constexpr unsigned Right() const { return x + width; }
    constexpr unsigned Bottom() const { return y + height; }
    constexpr bool Contains(unsigned px, unsigned py) const
    {
        return px >= x && px < Right() && py >= y && py < Bottom();
    }
};

} // namespace presentation
