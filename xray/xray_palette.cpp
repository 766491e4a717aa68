/*
 * Hands out palette indices in the order colours are first asked for and remembers each answer
 * until Clear, so a repeated colour costs one lookup and keeps its index.
 */
#include "xray/xray_palette.hpp"

#include <limits>

namespace xray {

namespace {

uint32_t Key(emulator::Rgb colour)
{
    return uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
}

int Distance(emulator::Rgb a, emulator::Rgb b)
{
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

} // namespace

void XrayPalette::Clear()
{
    colours_.fill({0, 0, 0});
    used_ = 0;
    known_.clear();
}

uint8_t XrayPalette::IndexOf(emulator::Rgb colour)
{
    const auto [known, added] = known_.try_emplace(Key(colour), uint8_t{0});
    if (!added) {
        return known->second;
    }
    if (used_ < colours_.size()) {
        known->second = static_cast<uint8_t>(used_);
        colours_[used_++] = colour;
        return known->second;
    }
    // With 256 colours taken, the least squared distance wins, the lowest index on a tie; known_
    // keeps the answer, so the search runs once per colour.
    int best = std::numeric_limits<int>::max();
    for (unsigned candidate = 0; candidate < used_; ++candidate) {
        const int distance = Distance(colour, colours_[candidate]);
        if (distance < best) {
            best = distance;
            known->second = static_cast<uint8_t>(candidate);
        }
    }
    return known->second;
}

} // namespace xray
