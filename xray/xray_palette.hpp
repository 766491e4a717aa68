// The X-ray's 256 colours: it is a picture like the adapter's, palette
// indices and their colours, so that every screen and recording that takes
// the adapter's pictures takes the X-ray too. Its colours come from a few
// hundred places at most (the adapter's colours, the DAC, the layout's
// own), each looked up once a picture.
#pragma once

#include "emulator/frame.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace xray {

// The colours a held X-ray gives the functions that made the frame's
// stores, in the order of their first store (a frame with more shows the
// rest in the last), and its marks of port writes. They take their indices
// after the layout's own, before the adapter's, only in a held X-ray:
// the adapter's colours lose an exact index only where it shows more
// distinct colours than the rest leaves room for.
inline constexpr std::array<emulator::Rgb, 6> FunctionColours{{
    {64, 200, 255},  // sky blue
    {255, 150, 40},  // orange
    {220, 90, 230},  // violet
    {240, 230, 60},  // yellow
    {110, 120, 255}, // blue
    {150, 110, 60},  // brown: the rest
}};
inline constexpr emulator::Rgb PortMarkColour{255, 255, 160};

class XrayPalette
{
  public:
    void Clear();

    // The index of `colour`: its own while indices are left, the nearest
    // colour's after that.
    uint8_t IndexOf(emulator::Rgb colour);

    const std::array<emulator::Rgb, 256>& Colours() const { return colours_; }

  private:
    std::array<emulator::Rgb, 256> colours_{};
    unsigned used_ = 0;
    std::unordered_map<uint32_t, uint8_t> known_;
};

} // namespace xray
