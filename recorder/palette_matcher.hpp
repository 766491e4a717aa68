// Colours back to palette indices, for a scaled picture whose blended edges
// are no palette colour: each colour to the nearest of the palette's, the
// palette's own to their first index. Remembered, since a picture has few
// colours.
#pragma once

#include "emulator/frame.hpp"
#include "host/screens/sharp_bilinear.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace recorder {

class PaletteMatcher
{
  public:
    // Starts over when `colours` differ from the palette in use.
    void Use(const std::array<emulator::Rgb, 256>& colours);
    uint8_t IndexOf(host::window::Xrgb colour);

  private:
    std::array<emulator::Rgb, 256> colours_{};
    bool ready_ = false;
    std::unordered_map<host::window::Xrgb, uint8_t> known_;
};

} // namespace recorder
