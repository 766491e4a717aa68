/*
 * Prepares a frame of palette indices for the panels to draw on. The constructor asks the palette
 * for the fixed colours before the adapter's, then fills the frame with the background. The
 * palette reaches the frame only in the destructor, so the frame's colours are complete once the
 * canvas is gone.
 */
#include "xray/xray_canvas.hpp"

#include "xray/frame_diagram.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_registers.hpp"

namespace xray {

Canvas::Canvas(const emulator::AdapterView& view, emulator::Frame& out) : out_(out)
{
    palette_.Clear();
    for (const emulator::Rgb colour : LayoutColours) {
        palette_.IndexOf(colour);
    }
    // These colours are asked for only during a hold, which leaves their places to the adapter's
    // colours otherwise.
    if (view.held != nullptr) {
        for (const emulator::Rgb colour : FunctionColours) {
            palette_.IndexOf(colour);
        }
        palette_.IndexOf(PortMarkColour);
        palette_.IndexOf(ChangedMark);
        for (const emulator::Rgb colour : FrameDiagramColours()) {
            palette_.IndexOf(colour);
        }
    }
    for (unsigned value = 0; value < shown_.size(); ++value) {
        shown_[value] = palette_.IndexOf(view.picture.colours[value]);
    }
    out_.kind = emulator::Frame::Kind::Graphics;
    out_.width = Width;
    out_.height = Height;
    out_.number = view.picture.number;
    out_.time = view.picture.time;
    out_.handed_on = view.picture.handed_on;
    out_.fetched_at_once = view.picture.fetched_at_once;
    // The remembered colour and index must agree before IndexOf is first called, as it returns the
    // index unasked when the colour matches.
    last_colour_ = Background;
    last_index_ = palette_.IndexOf(Background);
    out_.pixels.assign(static_cast<size_t>(Width) * Height, last_index_);
}

Canvas::~Canvas()
{
    out_.colours = palette_.Colours();
}

void Canvas::Fill(const Rect& rect, emulator::Rgb colour)
{
    // One lookup serves the whole rectangle; PutIndex drops whatever lies outside the canvas.
    const uint8_t index = IndexOf(colour);
    for (unsigned y = rect.y; y < rect.Bottom(); ++y) {
        for (unsigned x = rect.x; x < rect.Right(); ++x) {
            PutIndex(x, y, index);
        }
    }
}

void Canvas::Text(unsigned x, unsigned y, std::string_view text)
{
    Text(x, y, text, LabelColour);
}

void Canvas::Text(unsigned x, unsigned y, std::string_view text, emulator::Rgb colour)
{
    DrawText(out_.pixels, Width, x, y, text, IndexOf(colour));
    if (lettering_ != nullptr) {
        lettering_->emplace_back(text);
    }
}

} // namespace xray
