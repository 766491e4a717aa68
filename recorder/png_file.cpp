/*
 * Writes one frame as a PNG in whichever of two forms its scaler allows. Where indices survive the
 * scaling, they go out with the frame's palette; otherwise the blended colours, which may not be
 * in the palette, go out as RGB bytes. The stream stays open for the caller to close.
 */
#include "recorder/png_file.hpp"

#include "process/png_file.hpp"

#include <array>
#include <vector>

namespace recorder {

void WritePng(const emulator::Frame& frame, PictureScaler& scaler, std::FILE* stream,
              const std::string& name)
{
    const auto width = static_cast<unsigned>(scaler.Target().width);
    const auto height = static_cast<unsigned>(scaler.Target().height);
    if (scaler.KeepsIndices()) {
        std::vector<uint8_t> indices;
        scaler.ScaleIndices(frame, indices);
        // 256 colours of three bytes each, red first.
        std::array<uint8_t, 768> colours{};
        for (size_t i = 0; i < frame.colours.size(); ++i) {
            colours[3 * i] = frame.colours[i].red;
            colours[3 * i + 1] = frame.colours[i].green;
            colours[3 * i + 2] = frame.colours[i].blue;
        }
        process::WriteIndexedPng(stream, width, height, indices, colours, name);
        return;
    }
    std::vector<Xrgb> colours;
    scaler.ScaleColours(frame, colours);
    std::vector<uint8_t> rgb(colours.size() * 3);
    for (size_t i = 0; i < colours.size(); ++i) {
        // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the casts drop what lies
        // above, so 0x00FF8000 becomes 255, 128, 0.
        rgb[3 * i] = static_cast<uint8_t>(colours[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(colours[i]);
    }
    process::WriteRgbPng(stream, width, height, rgb, name);
}

} // namespace recorder
