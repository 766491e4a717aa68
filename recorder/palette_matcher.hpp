// Colours back to palette indices, for a scaled picture whose blended edges
// are no palette colour: each colour to the nearest of the palette's, the
// palette's own to their first index. Remembered, since a picture has few
// colours.
#pragma once

#include "emulator/frame.hpp"
#include "presentation/sharp_bilinear.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace recorder {

class PaletteMatcher
{
  public:
    // Starts over when `colours` differ from the palette in use.
    void Use(const std::array<emulator::Rgb, 256>& colours);
    uint8_t IndexOf(presentation::Xrgb colour);

  private:
    uint8_t Nearest(presentation::Xrgb colour);

    // The colours looked up most recently, by a hash of the colour: most
    // lookups end here, before the map.
    struct Remembered
    {
        presentation::Xrgb colour = 0;
        uint8_t index = 0;
        bool known = false;
    };
    static constexpr size_t RecentSize = 1024;
    std::array<Remembered, RecentSize> recent_{};

    std::array<emulator::Rgb, 256> colours_{};
    bool ready_ = false;
    std::unordered_map<presentation::Xrgb, uint8_t> known_;
};

} // namespace recorder
