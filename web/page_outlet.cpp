/*
 * Flattens the console's pictures, X-ray text and adapter state into byte buffers and passes them
 * to functions the page implements in JavaScript. Show takes the text or the graphics path by the
 * frame's kind; ShowXray sends its two texts, then joins the graphics path. The panel pointer kept
 * here connects the page's presses to the run under way, which sets it when built and clears it
 * when destroyed. Picture buffers are reused from one picture to the next, whereas saved state and
 * text live only for the call.
 */
#include "web/page_outlet.hpp"

#include "xray/state_files.hpp"
#include "xray/xray_registers.hpp"

#include <emscripten.h>
#include <string>

// Implemented by the page (page_library.js).
extern "C" {
// The pointers are addresses in the module's memory. The next picture overwrites or reallocates
// the buffer behind them, so whatever the page keeps it must copy during the call.
void PagePresentPicture(const uint8_t* rgba, unsigned width, unsigned height, uint32_t number);
void PagePresentText(const uint8_t* cells, unsigned columns, unsigned rows, const uint8_t* colours,
                     bool cursor_visible, unsigned cursor_row, unsigned cursor_column,
                     uint32_t number);
void PagePresentRegisters(const char* text, unsigned length); // ASCII
void PagePresentProbe(const char* text, unsigned length);     // ASCII; empty: nothing probed
void PagePresentNote(const char* text, unsigned length);      // ASCII: a word from the panel
// The adapter's state for the page to offer as a download: the planes, the
// DAC's 768 bytes, the registers', the stores' and the port accesses' text,
// and the picture's values with their 256 colours (red, green, blue).
void PageSaveState(uint32_t number, const uint8_t* planes, unsigned planes_size, const uint8_t* dac,
                   const char* registers, unsigned registers_length, const char* stores,
                   unsigned stores_length, const char* ports, unsigned ports_length,
                   const uint8_t* pixels, unsigned width, unsigned height, const uint8_t* colours);
}

namespace web {

namespace {
constexpr uint8_t Opaque = 255;
// Not owned: it points into the current run's console and is null between runs, so callers test it
// first.
console::FrontPanel* Current = nullptr;
} // namespace

console::FrontPanel* CurrentPanel()
{
    return Current;
}

// A run's destructor passes null here, so the old run must be destroyed before the next is built;
// in the other order that null would replace the new run's panel.
void SetCurrentPanel(console::FrontPanel* panel)
{
    Current = panel;
}

void PageOutlet::Show(const emulator::Frame& picture)
{
    if (picture.kind != emulator::Frame::Kind::Graphics) {
        PresentText(picture);
    } else {
        PresentGraphics(picture);
    }
}

namespace {

// Ends every line with a newline, the last included: "a" and "b" give "a\nb\n". No lines give an
// empty text, which tells PagePresentProbe that nothing is probed.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

} // namespace

void PageOutlet::ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view,
                          const std::vector<std::string>& probe)
{
    const std::string registers = Lines(xray::RegisterLines(view));
    PagePresentRegisters(registers.data(), static_cast<unsigned>(registers.size()));
    const std::string probed = Lines(probe);
    PagePresentProbe(probed.data(), static_cast<unsigned>(probed.size()));
    PresentGraphics(xray);
}

void PageOutlet::SaveState(const emulator::AdapterView& view)
{
    const std::vector<uint8_t> planes = xray::PlanesBytes(view.vga);
    const std::vector<uint8_t> dac = xray::DacBytes(view.vga);
    const std::string registers = xray::RegistersText(view.vga);
    const std::string stores = xray::StoresCsv(view);
    const std::string ports = xray::PortsCsv(view);
    const emulator::Frame& picture = view.picture;
    std::vector<uint8_t> colours;
    colours.reserve(3 * picture.colours.size());
    for (const emulator::Rgb& colour : picture.colours) {
        colours.insert(colours.end(), {colour.red, colour.green, colour.blue});
    }
    // The DAC bytes and colours go without a length because their sizes are fixed. The vectors and
    // strings built above are freed on return, so the page has to take its copies before then.
    PageSaveState(static_cast<uint32_t>(picture.number), planes.data(),
                  static_cast<unsigned>(planes.size()), dac.data(), registers.data(),
                  static_cast<unsigned>(registers.size()), stores.data(),
                  static_cast<unsigned>(stores.size()), ports.data(),
                  static_cast<unsigned>(ports.size()), picture.pixels.data(), picture.width,
                  picture.height, colours.data());
}

void PageOutlet::Note(std::string_view note)
{
    // A string_view need not end in a NUL, so the length must travel with the pointer.
    PagePresentNote(note.data(), static_cast<unsigned>(note.size()));
}

// The page's presses reach the panel from its events as they come; a held
// run's loop gives the page the thread until the next of them.
bool PageOutlet::TakeInput(console::FrontPanel& panel, bool wait)
{
    (void)panel;
    (void)wait;
    return true;
}

void RgbaOf(const emulator::Frame& frame, std::vector<uint8_t>& rgba)
{
    // Four bytes a pixel: 320 by 200 pixels make 256000. The resize comes before data(), since
    // growing may move the buffer.
    rgba.resize(frame.pixels.size() * 4);
    uint8_t* out = rgba.data();
    for (const uint8_t pixel : frame.pixels) {
        const emulator::Rgb colour = frame.colours[pixel];
        *out++ = colour.red;
        *out++ = colour.green;
        *out++ = colour.blue;
        *out++ = Opaque;
    }
}

void PageOutlet::PresentGraphics(const emulator::Frame& frame)
{
    RgbaOf(frame, rgba_);
    PagePresentPicture(rgba_.data(), frame.width, frame.height,
                       static_cast<uint32_t>(frame.number));
}

void PageOutlet::PresentText(const emulator::Frame& frame)
{
    cells_.clear();
    for (const emulator::TextCell& cell : frame.cells) {
        // Two bytes a cell, character then attribute, so cell 3 starts at byte 6.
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
