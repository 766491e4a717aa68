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
