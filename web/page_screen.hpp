// The page's screen: every picture the adapter finishes goes to the page's
// JavaScript, graphics as RGBA pixels and text as cells with their colours
// and the cursor. The page keeps only the latest and shows it at its own
// animation frames, so the browser's refresh rate never paces the machine.
#pragma once

#include "emulator/screen.hpp"

#include <cstdint>
#include <vector>

namespace web {

class PageScreen final : public emulator::Screen
{
  public:
    void Present(const emulator::Frame& frame) override;

  private:
    void PresentGraphics(const emulator::Frame& frame);
    void PresentText(const emulator::Frame& frame);

    std::vector<uint8_t> rgba_;    // width x height x 4
    std::vector<uint8_t> cells_;   // character, attribute; row by row
    std::vector<uint8_t> colours_; // the 16 attribute colours, red green blue
};

} // namespace web
