// What the X-ray's panels draw on: an 800 x 600 picture of palette indices
// (see XrayPalette). The layout's own colours take the first indices, then
// the colours the adapter shows (looked up once a value, not once a pixel),
// so that those keep their own indices.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "presentation/geometry.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_palette.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xray {

using presentation::Point;
using presentation::Rect;
using presentation::Size;

class Canvas
{
  public:
    // Starts `out` afresh, the background everywhere; `out` takes the
    // palette when the canvas goes.
    Canvas(const emulator::AdapterView& view, emulator::Frame& out);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A pixel value of the adapter's, in the colour the picture gives it.
    void PutShown(unsigned x, unsigned y, uint8_t value) { PutIndex(x, y, shown_[value]); }
    void Put(unsigned x, unsigned y, emulator::Rgb colour) { PutIndex(x, y, IndexOf(colour)); }
    // For pixels of a few colours mixed: each colour's index looked up once.
    uint8_t IndexOf(emulator::Rgb colour)
    {
        if (!(colour == last_colour_)) {
            last_colour_ = colour;
            last_index_ = palette_.IndexOf(colour);
        }
        return last_index_;
    }
    void PutIndex(unsigned x, unsigned y, uint8_t index)
    {
        if (x < Width && y < Height) {
            out_.pixels[static_cast<size_t>(y) * Width + x] = index;
        }
    }
    void Fill(const Rect& rect, emulator::Rgb colour);
    // Text in the label colour, its top left at (x, y).
    void Text(unsigned x, unsigned y, std::string_view text);
    void Text(unsigned x, unsigned y, std::string_view text, emulator::Rgb colour);
    // From here on every text drawn is also added to `lettering`.
    void KeepLettering(std::vector<std::string>& lettering) { lettering_ = &lettering; }

  private:
    // Runs of one colour are the rule: the last one is kept at hand.
    emulator::Frame& out_;
    XrayPalette palette_;
    std::array<uint8_t, 256> shown_{};
    emulator::Rgb last_colour_{};
    uint8_t last_index_ = 0;
    std::vector<std::string>* lettering_ = nullptr;
};

} // namespace xray
