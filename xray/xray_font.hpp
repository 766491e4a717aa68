// A small bitmap font for the X-ray's labels and registers: capitals,
// digits and the punctuation the X-ray uses, five by seven dots in a cell of
// six by nine, drawn one pixel a dot. Made by hand, so that drawing text
// needs no font from the system; the glyphs keep look-alikes apart (0 and
// O, 1 and I, 5 and S, 8 and B, 2 and Z, M, N and H).
#pragma once

#include <cstdint>

#include <string_view>
#include <vector>

namespace xray {

constexpr unsigned GlyphWidth = 5;
constexpr unsigned GlyphHeight = 7;
constexpr unsigned CharacterWidth = GlyphWidth + 1;   // a column between characters
constexpr unsigned CharacterHeight = GlyphHeight + 2; // two rows between lines

// Whether DrawText draws `c` as a glyph of its own (lower case as its
// capital), not as the '?' of a character the font lacks.
bool HasGlyph(char c);

// Draws `text` in palette index `colour` with its top left at (x, y) into
// an image `width` pixels wide; lower case shows as capitals, anything else
// unknown as '?'. Dots outside the image are left out.
void DrawText(std::vector<uint8_t>& image, unsigned width, unsigned x, unsigned y,
              std::string_view text, uint8_t colour);

} // namespace xray
