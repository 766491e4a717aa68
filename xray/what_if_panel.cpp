/*
 * Scans the held picture's planes out under the changes and copies the result into the panel, cut
 * off at the panel's edges, or writes there why no picture can be drawn.
 */
#include "xray/what_if_panel.hpp"

#include "xray/xray_font.hpp"

#include <algorithm>
#include <array>

namespace xray {

void DrawWhatIf(const emulator::AdapterView& view, const WhatIf& what_if, Canvas& canvas)
{
    emulator::Frame picture;
    what_if.ScanOut(view.vga, picture, view.picture.time);
    // Clears the whole panel first, so that a smaller picture or the message has plain ground
    // around it.
    canvas.Fill(WhatIfPanel, DisplayArea);
    if (picture.kind != emulator::Frame::Kind::Graphics || picture.width == 0 ||
        picture.height == 0) {
        const char* why = picture.kind == emulator::Frame::Kind::Graphics
                              ? "NO PICTURE UNDER THESE CHANGES"
                              : "THESE CHANGES MAKE A TEXT SCREEN";
        canvas.Text(WhatIfPanel.x + CharacterWidth, WhatIfPanel.y + CharacterHeight, why);
        return;
    }
    // Each value's index looked up once, for the values the picture holds.
    constexpr int Unknown = -1;
    // Wider than the palette's 8-bit indices, so that -1 can't be mistaken for one.
    std::array<int, 256> index;
    index.fill(Unknown);
    const unsigned width = std::min(picture.width, WhatIfPanel.width);
    const unsigned height = std::min(picture.height, WhatIfPanel.height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const uint8_t value = picture.Pixel(x, y);
            // Looked up on first use: values the picture doesn't hold ask the palette for nothing.
            if (index[value] == Unknown) {
                index[value] = canvas.IndexOf(picture.colours[value]);
            }
            canvas.PutIndex(WhatIfPanel.x + x, WhatIfPanel.y + y,
                            static_cast<uint8_t>(index[value]));
        }
    }
}

} // namespace xray
