/*
 * Converts RGB colours to the numbers a terminal accepts and writes them as escape parameters. In
 * palette mode the wanted colour and the candidate entries all go through Oklab, and the smallest
 * squared distance wins; the candidate table is built once, on first use. The number returned does
 * not say which form it has, so the depth given to TerminalColour must be given again to
 * AppendColourParameters.
 */
#include "host/screens/terminal_colour.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace host {

namespace {

// The 6 x 6 x 6 cube from index 16 and the 24 greys from index 232; the 16
// colours below are left out, as terminals' themes change them.
constexpr std::array<unsigned, 6> CubeLevels{0, 95, 135, 175, 215, 255};
// The cube's 216 entries and the 24 greys fill indices 16 to 255 without a gap, so the table holds
// 256 - 16 = 240 colours.
constexpr unsigned CubeStart = 16;
constexpr unsigned GreyStart = 232;
constexpr unsigned GreyCount = 24;
constexpr unsigned PaletteEntries = 256;

// A colour in Oklab, where equal distances look about equally different:
// lightness and two opposing hue axes. The nearest entry in it is the one
// shown.
struct Perceived
{
    float lightness;
    float green_red;
    float blue_yellow;
};

// Undoes the sRGB transfer curve, because the Oklab matrices expect linear light from 0 to 1.
// Level 128 gives about 0.216, not 0.5.
float Linear(unsigned level)
{
    const float value = static_cast<float>(level) / 255.0f;
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

Perceived Perceive(unsigned red, unsigned green, unsigned blue)
{
    const float r = Linear(red);
    const float g = Linear(green);
    const float b = Linear(blue);
    // Each row of weights sums to 1, so white gives l = m = s = 1, hence lightness 1 and both hue
    // axes near 0.
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

float Chroma(const Perceived& colour)
{
    return std::hypot(colour.green_red, colour.blue_yellow);
}

// Colours with at least this much hue never take a neutral grey, whose
// lightness may be nearer: a dark blue shows as blue or as black.
constexpr float VisibleChroma = 0.02f;
// Rounding leaves a neutral colour a tiny chroma, so the grey test compares with this instead of
// zero.
constexpr float NoChroma = 0.001f;

struct PaletteColour
{
    uint8_t index;
    Perceived perceived;
    bool grey; // neutral, but not black
};

std::array<PaletteColour, PaletteEntries - CubeStart> BuildPalette()
{
    std::array<PaletteColour, PaletteEntries - CubeStart> palette{};
    size_t next = 0;
    for (unsigned r = 0; r < CubeLevels.size(); ++r) {
        for (unsigned g = 0; g < CubeLevels.size(); ++g) {
            for (unsigned b = 0; b < CubeLevels.size(); ++b) {
                const Perceived perceived = Perceive(CubeLevels[r], CubeLevels[g], CubeLevels[b]);
                // Black must stay open to hued colours, or a very dark blue would have to take a
                // much lighter entry.
                const bool black = r == 0 && g == 0 && b == 0;
                // Index arithmetic of the cube: r = 5, g = 0, b = 0 gives 16 + 180 = 196, pure
                // red.
                palette[next++] = {static_cast<uint8_t>(CubeStart + 36 * r + 6 * g + b), perceived,
                                   !black && Chroma(perceived) < NoChroma};
            }
        }
    }
    for (unsigned grey = 0; grey < GreyCount; ++grey) {
        // Levels run from 8 to 238 in steps of 10, so black and white come only from the cube.
        const unsigned level = 8 + 10 * grey;
        palette[next++] = {static_cast<uint8_t>(GreyStart + grey), Perceive(level, level, level),
                           true};
    }
    return palette;
}

uint8_t Nearest256(emulator::Rgb colour)
{
    static const auto Palette = BuildPalette();
    const Perceived wanted = Perceive(colour.red, colour.green, colour.blue);
    const bool hued = Chroma(wanted) >= VisibleChroma;
    uint8_t best = 0;
    // The first candidate is black, which is not marked grey and so is not skipped; the initial
    // index 0 is therefore replaced at once.
    float best_distance = INFINITY;
    for (const PaletteColour& candidate : Palette) {
        if (hued && candidate.grey) {
            continue;
        }
        const float dl = candidate.perceived.lightness - wanted.lightness;
        const float da = candidate.perceived.green_red - wanted.green_red;
        const float db = candidate.perceived.blue_yellow - wanted.blue_yellow;
        const float distance = dl * dl + da * da + db * db;
        if (distance < best_distance) {
            best_distance = distance;
            best = candidate.index;
        }
    }
    return best;
}

} // namespace

// The match is exact and case-sensitive; null or any other value falls back to the palette.
ColourDepth ColourDepthFor(const char* colorterm)
{
    if (colorterm != nullptr) {
        const std::string_view value(colorterm);
        if (value == "truecolor" || value == "24bit") {
            return ColourDepth::TrueColour;
        }
    }
    return ColourDepth::Palette256;
}

uint32_t TerminalColour(emulator::Rgb colour, ColourDepth depth)
{
    if (depth == ColourDepth::TrueColour) {
        return uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
    }
    return Nearest256(colour);
}

// Digits come out lowest first and are then appended in reverse. The loop body runs once even for
// 0, which gives "0", and ten characters hold the largest 32-bit value.
void AppendNumber(std::string& out, unsigned number)
{
    char digits[10];
    unsigned count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0) {
        out.push_back(digits[--count]);
    }
}

void AppendColourParameters(std::string& out, uint32_t colour, bool foreground, ColourDepth depth)
{
    // Neither a leading separator nor the final 'm' is written, so the caller can join two colours
    // in one sequence.
    out.append(foreground ? "38;" : "48;");
    if (depth == ColourDepth::TrueColour) {
        out.append("2;");
        AppendNumber(out, colour >> 16 & 0xFFu);
        out.push_back(';');
        AppendNumber(out, colour >> 8 & 0xFFu);
        out.push_back(';');
        AppendNumber(out, colour & 0xFFu);
    } else {
        out.append("5;");
        AppendNumber(out, colour);
    }
}

} // namespace host
