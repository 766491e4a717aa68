#include "recorder/xray_pictures.hpp"

#include "host/xray/xray_composer.hpp"

#include <limits>

namespace recorder {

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

} // namespace

void IndexColours(const std::vector<emulator::Rgb>& image, emulator::Frame& out)
{
    std::unordered_map<uint32_t, uint8_t> index;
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
        const auto [known, added] = index.try_emplace(Key(colour), uint8_t{0});
        if (added) {
            if (used < out.colours.size()) {
                known->second = static_cast<uint8_t>(used);
                out.colours[used++] = colour;
            } else {
                int best = std::numeric_limits<int>::max();
                for (unsigned candidate = 0; candidate < used; ++candidate) {
                    const int distance = Distance(colour, out.colours[candidate]);
                    if (distance < best) {
                        best = distance;
                        known->second = static_cast<uint8_t>(candidate);
                    }
                }
            }
        }
        out.pixels[i] = known->second;
    }
}

XrayPictures::XrayPictures(emulator::AdapterWatch& watch, runs::PictureSink& next)
    : watch_(watch), next_(next)
{
    watch_.SetOn(true);
    xray_.kind = emulator::Frame::Kind::Graphics;
    xray_.width = host::xray::Width;
    xray_.height = host::xray::Height;
}

void XrayPictures::Take(const emulator::Frame& picture, bool last_of_mode)
{
    host::xray::Compose(watch_.View(picture), image_);
    IndexColours(image_, xray_);
    xray_.number = picture.number;
    xray_.time = picture.time;
    next_.Take(xray_, last_of_mode);
}

} // namespace recorder
