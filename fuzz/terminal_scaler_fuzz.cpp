// The two scalers a picture goes through, fed random pictures and sizes:
// the terminal's (layout, brightest-pixel reduction, colours, changed-cell
// encoding) and the window's sharp-bilinear one. Besides the sanitizers'
// checks, each result must be one the picture can give.
//
// Input: picture width and height, terminal columns and rows, window width
// and height (16 bits each, little-endian), a byte choosing the terminal's
// colours, then the palette (three bytes an entry) and the pixels, repeated
// to fill the picture.
#include "host/screens/terminal_picture.hpp"
#include "presentation/sharp_bilinear.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace emulator;
using namespace host;

constexpr unsigned MaximumPictureWidth = 640;
constexpr unsigned MaximumPictureHeight = 480;
constexpr unsigned MaximumWindowSide = 1024;

class Input
{
  public:
    explicit Input(std::span<const uint8_t> data) : data_(data) {}
    uint8_t Byte() { return at_ < data_.size() ? data_[at_++] : 0; }
    unsigned Word()
    {
        const unsigned low = Byte();
        return low | unsigned{Byte()} << 8;
    }
    std::span<const uint8_t> Rest() const { return data_.subspan(at_); }

  private:
    std::span<const uint8_t> data_;
    size_t at_ = 0;
};

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

Frame DecodePicture(Input& input, unsigned width, unsigned height)
{
    Frame frame;
    frame.kind = Frame::Kind::Graphics;
    frame.width = width;
    frame.height = height;
    for (Rgb& colour : frame.colours) {
        colour = {input.Byte(), input.Byte(), input.Byte()};
    }
    const std::span<const uint8_t> pixels = input.Rest();
    frame.pixels.resize(size_t{width} * height);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        frame.pixels[i] = pixels.empty() ? 0 : pixels[i % pixels.size()];
    }
    return frame;
}

// The pixel values the picture holds.
std::vector<uint8_t> ValuesUsed(const Frame& frame)
{
    std::array<bool, 256> used{};
    for (const uint8_t value : frame.pixels) {
        used[value] = true;
    }
    std::vector<uint8_t> values;
    for (unsigned value = 0; value < used.size(); ++value) {
        if (used[value]) {
            values.push_back(static_cast<uint8_t>(value));
        }
    }
    return values;
}

// Cells drawn: one character each, a space or a block.
size_t CountGlyphs(const std::string& out)
{
    size_t glyphs = static_cast<size_t>(std::count(out.begin(), out.end(), ' '));
    for (const std::string_view block : {"\u2580", "\u2584", "\u2588"}) {
        for (size_t at = out.find(block); at != std::string::npos; at = out.find(block, at + 1)) {
            ++glyphs;
        }
    }
    return glyphs;
}

void CheckTerminal(const Frame& frame, unsigned columns, unsigned rows, ColourDepth depth)
{
    TerminalPicture picture(depth);
    ChangedCellEncoder encoder;
    picture.LayOut(columns, rows, frame.width, frame.height, encoder);
    Require(encoder.Columns() <= std::min(columns, MaximumGridColumns));
    Require(encoder.Rows() <= std::min(rows, MaximumGridRows));
    picture.Compose(frame, encoder);

    std::vector<uint32_t> possible{TerminalColour({0, 0, 0}, depth)};
    for (const uint8_t value : ValuesUsed(frame)) {
        possible.push_back(TerminalColour(frame.colours[value], depth));
    }
    std::sort(possible.begin(), possible.end());
    const auto allowed = [&](uint32_t colour) {
        return std::binary_search(possible.begin(), possible.end(), colour);
    };
    for (const CellColours& cell : encoder.Cells()) {
        Require(allowed(cell.top) && allowed(cell.bottom));
    }
    // The first picture on a new grid draws every cell once; the same
    // picture again draws nothing.
    std::string out;
    encoder.Encode(depth, out);
    Require(CountGlyphs(out) == encoder.Cells().size());
    picture.Compose(frame, encoder);
    out.clear();
    encoder.Encode(depth, out);
    Require(out.empty());
}

void CheckWindow(const Frame& frame, presentation::Size size)
{
    const presentation::Size picture{frame.width, frame.height};
    const presentation::ScalePlan plan = presentation::PlanScale(picture, size);
    const presentation::Rect& box = plan.target;
    // Inside the window, put so that no sum can wrap round.
    Require(box.width <= size.width && box.x <= size.width - box.width &&
            box.height <= size.height && box.y <= size.height - box.height);
    presentation::SharpBilinear scaler;
    scaler.Prepare(picture, plan);
    const presentation::Size output = scaler.Output();
    if (output.width == 0 || output.height == 0) {
        return;
    }
    std::vector<presentation::Xrgb> pixels(size_t{output.width} * output.height);
    const auto pitch = static_cast<ptrdiff_t>(output.width * sizeof(presentation::Xrgb));
    Require(scaler.Draw(frame, reinterpret_cast<std::byte*>(pixels.data()), pitch));
    // Blends of the picture's colours stay within their range, channel by
    // channel.
    Rgb low{255, 255, 255};
    Rgb high{0, 0, 0};
    for (const uint8_t value : ValuesUsed(frame)) {
        const Rgb colour = frame.colours[value];
        low = {std::min(low.red, colour.red), std::min(low.green, colour.green),
               std::min(low.blue, colour.blue)};
        high = {std::max(high.red, colour.red), std::max(high.green, colour.green),
                std::max(high.blue, colour.blue)};
    }
    for (const presentation::Xrgb pixel : pixels) {
        const auto red = static_cast<uint8_t>(pixel >> 16);
        const auto green = static_cast<uint8_t>(pixel >> 8);
        const auto blue = static_cast<uint8_t>(pixel);
        Require(red >= low.red && red <= high.red && green >= low.green && green <= high.green &&
                blue >= low.blue && blue <= high.blue);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input({data, size});
    const unsigned width = 1 + input.Word() % MaximumPictureWidth;
    const unsigned height = 1 + input.Word() % MaximumPictureHeight;
    const unsigned columns = input.Word();
    const unsigned rows = input.Word();
    const presentation::Size window{input.Word() % (MaximumWindowSide + 1),
                                    input.Word() % (MaximumWindowSide + 1)};
    const ColourDepth depth =
        input.Byte() % 2 == 0 ? ColourDepth::TrueColour : ColourDepth::Palette256;
    const Frame frame = DecodePicture(input, width, height);
    CheckTerminal(frame, columns, rows, depth);
    CheckWindow(frame, window);
    return 0;
}
