/*
 * Draws text by stamping small dot patterns into an image of palette indices. DrawText looks each
 * character up through GlyphOf, which searches the constant table, and turns every '#' into a
 * square of GlyphScale by GlyphScale pixels. Nothing is kept between calls, and pixels where a
 * pattern has no dot keep what the image held.
 */
#include "console/xray/xray_font.hpp"

#include <array>
#include <cctype>

namespace console::xray {

namespace {

constexpr unsigned GlyphColumns = 3;
constexpr unsigned GlyphRows = 5;

struct Glyph
{
    char character;
    // Dot n is column n % 3 of row n / 3. DrawText reads all fifteen without checking the length.
    const char* dots; // five rows of three, '#' set
};

constexpr std::array<Glyph, 49> Glyphs = {{
    {' ', "..............."}, {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"},
    {'2', "###..#####..###"}, {'3', "###..#.##..####"}, {'4', "#.##.####..#..#"},
    {'5', "####..###..####"}, {'6', "####..####.####"}, {'7', "###..#.#..#..#."},
    {'8', "####.#####.####"}, {'9', "####.####..####"}, {'A', ".#.#.#####.##.#"},
    {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"}, {'D', "##.#.##.##.###."},
    {'E', "####..##.#..###"}, {'F', "####..##.#..#.."}, {'G', ".###..#.##.#.##"},
    {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"}, {'J', "..#..#..##.#.#."},
    {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"}, {'M', "#.########.##.#"},
    {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."}, {'P', "##.#.###.#..#.."},
    {'Q', ".#.#.##.###..##"}, {'R', "##.#.###.#.##.#"}, {'S', ".###...#...###."},
    {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"}, {'V', "#.##.##.##.#.#."},
    {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"}, {'Y', "#.##.#.#..#..#."},
    {'Z', "###..#.#.#..###"}, {':', "....#.....#...."}, {'/', "..#..#.#.#..#.."},
    {'.', ".............#."}, {'-', "......###......"}, {'=', "...###...###..."},
    {'(', ".#.#..#..#...#."}, {')', ".#...#..#..#.#."}, {'%', "#.#..#.#.#..#.#"},
    {',', "..........#.#.."}, {'+', "....#.###.#...."}, {'?', "###..#.#.....#."},
    {'>', "#...#...#.#.#.."},
}};

const Glyph& GlyphOf(char c)
{
    // A negative char passed straight to toupper would be undefined, hence the unsigned cast.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : Glyphs) {
        if (glyph.character == upper) {
            return glyph;
        }
    }
    // The recursion ends because the table holds '?'; without that entry it would never return.
    return GlyphOf('?');
}

} // namespace

void DrawText(std::vector<uint8_t>& image, unsigned width, unsigned x, unsigned y,
              std::string_view text, uint8_t colour)
{
    // `width` must not be zero. An incomplete last row is not counted, so nothing is drawn on it.
    const unsigned height = static_cast<unsigned>(image.size() / width);
    for (const char c : text) {
        const Glyph& glyph = GlyphOf(c);
        for (unsigned dot = 0; dot < GlyphColumns * GlyphRows; ++dot) {
            if (glyph.dots[dot] != '#') {
                continue;
            }
            // Dot 7 is column 1 of row 2, so its square starts at (x + 2, y + 4).
            const unsigned left = x + (dot % GlyphColumns) * GlyphScale;
            const unsigned top = y + (dot / GlyphColumns) * GlyphScale;
            for (unsigned dy = 0; dy < GlyphScale; ++dy) {
                for (unsigned dx = 0; dx < GlyphScale; ++dx) {
                    if (left + dx < width && top + dy < height) {
                        image[(top + dy) * width + left + dx] = colour;
                    }
                }
            }
        }
        x += CharacterWidth;
    }
}

} // namespace console::xray
