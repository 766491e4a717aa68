// A small bitmap font for the X-ray's labels and registers: capitals,
// digits and a little punctuation, three by five dots, drawn twice as large.
// Made by hand, so that drawing text needs no font from the system.
#pragma once

#include <cstdint>

#include <string_view>
#include <vector>

namespace console::xray {

constexpr unsigned GlyphScale = 2;
constexpr unsigned CharacterWidth = 4 * GlyphScale;  // three dots and a gap
constexpr unsigned CharacterHeight = 6 * GlyphScale; // five dots and a gap

// Draws `text` in palette index `colour` with its top left at (x, y) into
// an image `width` pixels wide; lower case shows as capitals, anything else unknown as '?'. Dots
// outside the image are left out.
void DrawText(std::vector<uint8_t>& image, unsigned width, unsigned x, unsigned y,
              std::string_view text, uint8_t colour);

} // namespace console::xray
