#include "recorder/png_file.hpp"

#include "recorder/record_error.hpp"

#include <png.h>

#include <array>
#include <cerrno>
#include <vector>

namespace recorder {

namespace {

void Encode(png_image& image, std::FILE* stream, const void* pixels, const void* colourmap,
            const std::string& name)
{
    errno = 0;
    if (png_image_write_to_stdio(&image, stream, 0, pixels, 0, colourmap) == 0) {
        const std::string reason = image.message;
        png_image_free(&image);
        if (errno != 0) {
            ThrowSystemError("cannot write " + name);
        }
        throw RecordError("cannot write " + name + ": " + reason);
    }
}

} // namespace

void WritePng(const emulator::Frame& frame, PictureScaler& scaler, std::FILE* stream,
              const std::string& name)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(scaler.Target().width);
    image.height = static_cast<png_uint_32>(scaler.Target().height);
    // A whole run is some 1600 pictures: speed before the last few percent
    // of size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (scaler.KeepsIndices()) {
        std::array<uint8_t, 256 * 3> colourmap{};
        for (size_t i = 0; i < frame.colours.size(); ++i) {
            colourmap[3 * i] = frame.colours[i].red;
            colourmap[3 * i + 1] = frame.colours[i].green;
            colourmap[3 * i + 2] = frame.colours[i].blue;
        }
        std::vector<uint8_t> indices;
        scaler.ScaleIndices(frame, indices);
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = 256;
        Encode(image, stream, indices.data(), colourmap.data(), name);
        return;
    }
    std::vector<Xrgb> colours;
    scaler.ScaleColours(frame, colours);
    std::vector<uint8_t> rgb(colours.size() * 3);
    for (size_t i = 0; i < colours.size(); ++i) {
        rgb[3 * i] = static_cast<uint8_t>(colours[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(colours[i]);
    }
    image.format = PNG_FORMAT_RGB;
    Encode(image, stream, rgb.data(), nullptr, name);
}

} // namespace recorder
