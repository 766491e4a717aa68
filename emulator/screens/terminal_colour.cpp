/*
 * Converts an Rgb into the colour number a terminal takes and spells it as escape sequence
 * parameters. TerminalColour packs 24 bits or searches the 256-colour palette through Nearest256,
 * and AppendColourParameters writes the result in digits. Both must be given the same depth, since
 * the number alone does not say which form it has.
 */
#include "emulator/screens/terminal_colour.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace emulator {

namespace {

// The 6 x 6 x 6 cube from index 16 and the 24 greys from index 232.
constexpr std::array<unsigned, 6> CubeLevels{0, 95, 135, 175, 215, 255};
constexpr unsigned CubeStart = 16;
constexpr unsigned GreyStart = 232;
constexpr unsigned GreyCount = 24;
// Largest gap between the strongest and weakest channel that may still turn grey: 100, 110, 116
// may, 100, 110, 117 may not.
constexpr unsigned NeutralSpread = 16;

unsigned NearestCubeStep(unsigned level)
{
    unsigned best = 0;
    for (unsigned step = 1; step < CubeLevels.size(); ++step) {
        const unsigned distance =
            level > CubeLevels[step] ? level - CubeLevels[step] : CubeLevels[step] - level;
        const unsigned best_distance =
            level > CubeLevels[best] ? level - CubeLevels[best] : CubeLevels[best] - level;
        // Strictly less, so a tie keeps the darker step: 115 is 20 away from both 95 and 135 and
        // gives step 1.
        if (distance < best_distance) {
            best = step;
        }
    }
    return best;
}

unsigned SquaredDistance(Rgb a, unsigned r, unsigned g, unsigned b)
{
    const auto square = [](unsigned x, unsigned y) {
        return x > y ? (x - y) * (x - y) : (y - x) * (y - x);
    };
    return square(a.red, r) + square(a.green, g) + square(a.blue, b);
}

uint8_t Nearest256(Rgb colour)
{
    const unsigned r = NearestCubeStep(colour.red);
    const unsigned g = NearestCubeStep(colour.green);
    const unsigned b = NearestCubeStep(colour.blue);
    const unsigned cube_distance =
        SquaredDistance(colour, CubeLevels[r], CubeLevels[g], CubeLevels[b]);
    // Greys run 8, 18, ... 238. Only near-neutral colours take one: a dark
    // blue shown as grey looks wrong even where it is nearer.
    const unsigned spread = std::max({colour.red, colour.green, colour.blue}) -
                            std::min({colour.red, colour.green, colour.blue});
    if (spread > NeutralSpread) {
        // The steps are base 6 digits, red first: 255, 0, 0 has steps 5, 0, 0 and gives 16 + 180 =
        // 196.
        return static_cast<uint8_t>(CubeStart + 36 * r + 6 * g + b);
    }
    const unsigned mean = (colour.red + colour.green + colour.blue) / 3;
    // Below 8 the first grey is nearest, and mean - 3 could wrap below zero. A mean of 128 gives
    // 125 / 10 = 12, level 128; 255 gives 25, held to the last grey, 23.
    const unsigned grey = mean < 8 ? 0 : std::min((mean - 3) / 10, GreyCount - 1);
    const unsigned grey_level = 8 + 10 * grey;
    if (SquaredDistance(colour, grey_level, grey_level, grey_level) < cube_distance) {
        return static_cast<uint8_t>(GreyStart + grey);
    }
    return static_cast<uint8_t>(CubeStart + 36 * r + 6 * g + b);
}

} // namespace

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

uint32_t TerminalColour(Rgb colour, ColourDepth depth)
{
    if (depth == ColourDepth::TrueColour) {
        return uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
    }
    return Nearest256(colour);
}

void AppendNumber(std::string& out, unsigned number)
{
    // Ten digits hold the largest 32-bit value, 4294967295. They are produced last first and
    // appended in reverse; the do loop lets 0 print one digit.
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

// Adds the parameters alone, without escape prefix, trailing separator or final letter: foreground
// 0xFF8000 gives 38;2;255;128;0, and palette index 244 gives 38;5;244.
void AppendColourParameters(std::string& out, uint32_t colour, bool foreground, ColourDepth depth)
{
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

} // namespace emulator
