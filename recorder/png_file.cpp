#include "recorder/png_file.hpp"

#include "recorder/record_error.hpp"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace recorder {

namespace {

struct Failure
{
    char message[128] = {};
};

extern "C" void NoteError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::strncpy(failure->message, message, sizeof failure->message - 1);
    png_longjmp(png, 1);
}

extern "C" void IgnoreWarning(png_structp, png_const_charp) {}

// libpng leaves this by longjmp on failure: it holds nothing with a
// destructor, and changes no variable after setjmp. `colours` is null for
// RGB. A whole run is some 1600 pictures: zlib's quickest level and no row
// filter make a plasma run's folder a quarter larger (21 MB instead of 17)
// in two thirds of the time.
bool WriteImage(png_structp png, png_infop info, std::FILE* stream, unsigned width, unsigned height,
                png_bytepp rows, png_colorp colours)
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, stream);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, width, height, 8,
                 colours != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colours != nullptr) {
        png_set_PLTE(png, info, colours, 256);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// `height` rows of `row_bytes` from `pixels`: palette indices with
// `palette`, or RGB without.
void Encode(std::FILE* stream, unsigned width, unsigned height, const uint8_t* pixels,
            size_t row_bytes, const std::array<emulator::Rgb, 256>* palette,
            const std::string& name)
{
    std::vector<png_bytep> rows(height);
    for (unsigned y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(pixels + y * row_bytes);
    }
    std::array<png_color, 256> colours{};
    if (palette != nullptr) {
        for (size_t i = 0; i < colours.size(); ++i) {
            colours[i] = {(*palette)[i].red, (*palette)[i].green, (*palette)[i].blue};
        }
    }
    Failure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, NoteError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw RecordError("cannot write " + name + ": out of memory");
    }
    errno = 0;
    const bool written = WriteImage(png, info, stream, width, height, rows.data(),
                                    palette != nullptr ? colours.data() : nullptr);
    const int saved = errno;
    png_destroy_write_struct(&png, &info);
    if (!written) {
        errno = saved;
        if (errno != 0) {
            ThrowSystemError("cannot write " + name);
        }
        throw RecordError("cannot write " + name + ": " + failure.message);
    }
}

} // namespace

void WritePng(const emulator::Frame& frame, PictureScaler& scaler, std::FILE* stream,
              const std::string& name)
{
    const auto width = static_cast<unsigned>(scaler.Target().width);
    const auto height = static_cast<unsigned>(scaler.Target().height);
    if (scaler.KeepsIndices()) {
        std::vector<uint8_t> indices;
        scaler.ScaleIndices(frame, indices);
        Encode(stream, width, height, indices.data(), width, &frame.colours, name);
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
    Encode(stream, width, height, rgb.data(), size_t{width} * 3, nullptr, name);
}

} // namespace recorder
