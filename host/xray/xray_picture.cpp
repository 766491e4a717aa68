#include "host/xray/xray_picture.hpp"

#include "host/xray/xray_composer.hpp"

#include <array>
#include <cstddef>
#include <limits>
#include <utility>

namespace host::xray {

namespace {

uint32_t Key(emulator::Rgb colour)
{
    return uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
}

int Distance(emulator::Rgb a, emulator::Rgb b)
{
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// The colours met so far and their indices: open addressing, since a
// picture has a few hundred colours and is looked up at every change of
// colour along its rows.
class ColourTable
{
  public:
    // The slot of `colour`, and whether it was free (the colour new).
    std::pair<size_t, bool> Find(uint32_t colour)
    {
        size_t slot = (colour * Spread) >> (32 - SlotBits);
        while (keys_[slot] != Empty && keys_[slot] != colour) {
            slot = (slot + 1) & (Slots - 1);
        }
        return {slot, keys_[slot] == Empty};
    }
    // False when full enough that the colour is better not kept.
    bool Keep(size_t slot, uint32_t colour, uint8_t index)
    {
        if (kept_ >= Slots / 2) {
            return false;
        }
        keys_[slot] = colour;
        values_[slot] = index;
        ++kept_;
        return true;
    }
    uint8_t Index(size_t slot) const { return values_[slot]; }

  private:
    static constexpr unsigned SlotBits = 12;
    static constexpr size_t Slots = size_t{1} << SlotBits;
    static constexpr uint32_t Spread = 2654435761u; // Knuth's multiplicative hash
    static constexpr uint32_t Empty = 0xFFFFFFFF;   // no colour of 24 bits
    std::array<uint32_t, Slots> keys_;
    std::array<uint8_t, Slots> values_{};
    size_t kept_ = 0;

  public:
    ColourTable() { keys_.fill(Empty); }
};

uint8_t Nearest(emulator::Rgb colour, const std::array<emulator::Rgb, 256>& palette, unsigned used)
{
    int best = std::numeric_limits<int>::max();
    uint8_t index = 0;
    for (unsigned candidate = 0; candidate < used; ++candidate) {
        const int distance = Distance(colour, palette[candidate]);
        if (distance < best) {
            best = distance;
            index = static_cast<uint8_t>(candidate);
        }
    }
    return index;
}

} // namespace

void IndexColours(const std::vector<emulator::Rgb>& image, emulator::Frame& out)
{
    ColourTable table;
    unsigned used = 0;
    out.colours.fill({0, 0, 0});
    out.pixels.resize(image.size());
    for (size_t i = 0; i < image.size(); ++i) {
        const emulator::Rgb colour = image[i];
        // Most pixels repeat the one before.
        if (i > 0 && colour == image[i - 1]) {
            out.pixels[i] = out.pixels[i - 1];
            continue;
        }
        const auto [slot, added] = table.Find(Key(colour));
        if (!added) {
            out.pixels[i] = table.Index(slot);
            continue;
        }
        uint8_t index = 0;
        if (used < out.colours.size()) {
            index = static_cast<uint8_t>(used);
            out.colours[used++] = colour;
        } else {
            index = Nearest(colour, out.colours, used);
        }
        table.Keep(slot, Key(colour), index);
        out.pixels[i] = index;
    }
}

void ComposeIndexed(const emulator::AdapterView& view, std::vector<emulator::Rgb>& scratch,
                    emulator::Frame& out)
{
    Compose(view, scratch);
    out.kind = emulator::Frame::Kind::Graphics;
    out.width = Width;
    out.height = Height;
    IndexColours(scratch, out);
    out.number = view.picture.number;
    out.time = view.picture.time;
}

} // namespace host::xray
