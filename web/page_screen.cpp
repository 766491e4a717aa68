#include "web/page_screen.hpp"

// Implemented by the page (page_library.js).
extern "C" {
void PagePresentPicture(const uint8_t* rgba, unsigned width, unsigned height, uint32_t number);
void PagePresentText(const uint8_t* cells, unsigned columns, unsigned rows, const uint8_t* colours,
                     bool cursor_visible, unsigned cursor_row, unsigned cursor_column,
                     uint32_t number);
}

namespace web {

namespace {
constexpr uint8_t Opaque = 255;
} // namespace

void PageScreen::Present(const emulator::Frame& frame)
{
    if (frame.kind == emulator::Frame::Kind::Graphics) {
        PresentGraphics(frame);
    } else {
        PresentText(frame);
    }
}

void PageScreen::PresentGraphics(const emulator::Frame& frame)
{
    rgba_.resize(frame.pixels.size() * 4);
    uint8_t* out = rgba_.data();
    for (const uint8_t pixel : frame.pixels) {
        const emulator::Rgb colour = frame.colours[pixel];
        *out++ = colour.red;
        *out++ = colour.green;
        *out++ = colour.blue;
        *out++ = Opaque;
    }
    PagePresentPicture(rgba_.data(), frame.width, frame.height,
                       static_cast<uint32_t>(frame.number));
}

void PageScreen::PresentText(const emulator::Frame& frame)
{
    cells_.clear();
    for (const emulator::TextCell& cell : frame.cells) {
        cells_.push_back(cell.character);
        cells_.push_back(cell.attribute);
    }
    colours_.clear();
    for (const emulator::Rgb& colour : frame.text_colours) {
        colours_.insert(colours_.end(), {colour.red, colour.green, colour.blue});
    }
    PagePresentText(cells_.data(), frame.columns, frame.rows, colours_.data(), frame.cursor_visible,
                    frame.cursor_row, frame.cursor_column, static_cast<uint32_t>(frame.number));
}

} // namespace web
