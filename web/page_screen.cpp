/*
 * Hands each picture to the page's JavaScript and, while the panel holds it, keeps the run inside
 * Present until a key lets go. Present draws through Show, which picks text cells, plain pixels or
 * a composed X-ray. Press comes in from the page's events during that wait and leaves its result
 * in panel_, watch_ and redraw_, which the waiting loop acts on when it wakes.
 */
#include "web/page_screen.hpp"

#include "host/xray/xray_composer.hpp"
#include "host/xray/xray_registers.hpp"

#include <emscripten.h>
#include <string>

// Implemented by the page (page_library.js).
extern "C" {
void PagePresentPicture(const uint8_t* rgba, unsigned width, unsigned height, uint32_t number);
void PagePresentText(const uint8_t* cells, unsigned columns, unsigned rows, const uint8_t* colours,
                     bool cursor_visible, unsigned cursor_row, unsigned cursor_column,
                     uint32_t number);
void PagePresentRegisters(const char* text, unsigned length); // ASCII
void PageWaitForPanel(); // returns after the next front panel key
}

namespace web {

namespace {
constexpr uint8_t Opaque = 255;
PageScreen* Current = nullptr;
} // namespace

PageScreen* CurrentPageScreen()
{
    return Current;
}

void SetCurrentPageScreen(PageScreen* screen)
{
    Current = screen;
}

void PageScreen::Present(const emulator::Frame& frame)
{
    Show(frame);
    if (!panel_.HoldsPicture()) {
        panel_.PictureShown();
        return;
    }
    const double paused_at = emscripten_get_now();
    // A key may leave the picture held, so the panel is asked again after each; a toggled X-ray
    // redraws the same frame meanwhile.
    while (panel_.HoldsPicture()) {
        PageWaitForPanel();
        if (redraw_) {
            Show(frame);
        }
    }
    panel_.PictureShown();
    if (skip_) {
        skip_(emscripten_get_now() - paused_at);
    }
}

void PageScreen::Press(host::PanelKey key)
{
    panel_.Press(key);
    // Read after the panel has taken the key, so the watch follows the new X-ray state.
    watch_.SetOn(panel_.XrayOn());
    // Stays set until the next Show, so a toggle followed by another key before the loop wakes
    // still redraws.
    redraw_ = redraw_ || key == host::PanelKey::ToggleXray;
}

void PageScreen::Show(const emulator::Frame& frame)
{
    redraw_ = false;
    // Text pictures go out as cells even with the X-ray on.
    if (frame.kind != emulator::Frame::Kind::Graphics) {
        PresentText(frame);
        return;
    }
    if (!panel_.XrayOn()) {
        PresentGraphics(frame);
        return;
    }
    const emulator::AdapterView view = watch_.View(frame);
    host::xray::Compose(view, xray_);
    std::string text;
    for (const std::string& line : host::xray::RegisterLines(view)) {
        text += line + '\n';
    }
    // The text is a local, so its pointer holds good only during this call.
    PagePresentRegisters(text.data(), static_cast<unsigned>(text.size()));
    PresentGraphics(xray_);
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
