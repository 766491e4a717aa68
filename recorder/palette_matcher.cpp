/*
 * Maps each colour to a palette index through three stages: a small direct-mapped cache, then a
 * map seeded with the palette's colours, then a full search whose answer joins the map. Use must
 * come before IndexOf, since it fills what the lookups read.
 */
#include "recorder/palette_matcher.hpp"

namespace recorder {

using presentation::ToXrgb;
using presentation::Xrgb;

void PaletteMatcher::Use(const std::array<emulator::Rgb, 256>& colours)
{
    // Without ready_, an all-black first palette would equal the zeroed colours_ and never be
    // loaded.
    if (ready_ && colours == colours_) {
        return;
    }
    colours_ = colours;
    ready_ = true;
    known_.clear();
    recent_.fill({});
    // Walks backwards so the lowest index is written last: a colour at 3 and 7 ends as 3.
    for (size_t i = colours.size(); i-- > 0;) {
        known_[ToXrgb(colours[i])] = static_cast<uint8_t>(i);
    }
}

uint8_t PaletteMatcher::IndexOf(Xrgb colour)
{
    constexpr uint32_t Multiplier = 2654435761u; // 2^32 / phi
    // The top 10 bits of the product give slots 0 to 1023; a colliding colour simply takes the
    // slot over.
    Remembered& recent = recent_[(colour * Multiplier) >> 22];
    if (!recent.known || recent.colour != colour) {
        recent = {colour, Nearest(colour), true};
    }
    return recent.index;
}

uint8_t PaletteMatcher::Nearest(Xrgb colour)
{
    if (const auto found = known_.find(colour); found != known_.end()) {
        return found->second;
    }
    const emulator::Rgb wanted{static_cast<uint8_t>(colour >> 16),
                               static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
    auto distance = [&wanted](const emulator::Rgb& other) {
        const int red = wanted.red - other.red;
        const int green = wanted.green - other.green;
        const int blue = wanted.blue - other.blue;
        return red * red + green * green + blue * blue;
    };
    size_t best = 0;
    for (size_t i = 1; i < colours_.size(); ++i) {
        // Strictly less, so a tie keeps the lower index.
        if (distance(colours_[i]) < distance(colours_[best])) {
            best = i;
        }
    }
    known_[colour] = static_cast<uint8_t>(best);
    return static_cast<uint8_t>(best);
}

} // namespace recorder
