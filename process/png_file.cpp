/*
 * Checks that the pixel bytes match the picture's size, then has libpng write them to a stream
 * that stays open for the caller. Both public functions go through Encode, which owns the row
 * pointers, the palette and libpng's structures, while WriteImage makes the calls that can fail. A
 * libpng error jumps from NoteError back into WriteImage, which returns false; Encode then frees
 * the structures and throws, so no exception passes through libpng's own frames.
 */
#include "process/png_file.hpp"

#include "process/reported_error.hpp"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace process {

namespace {

struct Failure
{
    char message[128] = {};
};

// libpng does not allow its error handler to return, hence the jump to the setjmp in WriteImage.
extern "C" void NoteError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    // At most 127 characters are copied; the last byte keeps its initial zero and ends a longer
    // message.
    std::strncpy(failure->message, message, sizeof failure->message - 1);
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
extern "C" void IgnoreWarning(png_structp, png_const_charp) {}

// libpng leaves this by longjmp on failure: it holds nothing with a
// destructor, and changes no variable after setjmp. `colours` is null for
// RGB.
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
        // With all 256 entries present, every index byte has a colour and needs no range check.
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
            size_t row_bytes, const uint8_t* palette, const std::string& name)
{
    // Kept here and not in WriteImage, because a longjmp out of that function would skip the
    // vector's destructor.
    std::vector<png_bytep> rows(height);
    for (unsigned y = 0; y < height; ++y) {
        // libpng's row type is not const, but writing only reads the rows. For RGB of width 10,
        // row_bytes is 30 and row 2 starts at byte 60.
        rows[y] = const_cast<png_bytep>(pixels + y * row_bytes);
    }
    std::array<png_color, 256> colours{};
    if (palette != nullptr) {
        for (size_t i = 0; i < colours.size(); ++i) {
            // Entry 2 takes bytes 6, 7 and 8 of the palette.
            colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
        }
    }
    Failure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, NoteError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Covers both failures: libpng accepts a null `png` here, and frees it when only the info
        // structure is lacking.
        png_destroy_write_struct(&png, nullptr);
        throw ReportedError("cannot write " + name + ": out of memory");
    }
    // Cleared first, so that after a failure a nonzero errno gives the system's reason and zero
    // means libpng's own message is used.
    errno = 0;
    const bool written = WriteImage(png, info, stream, width, height, rows.data(),
                                    palette != nullptr ? colours.data() : nullptr);
    // Freeing the structures may change errno.
    const int saved = errno;
    png_destroy_write_struct(&png, &info);
    if (!written) {
        errno = saved;
        if (errno != 0) {
            ThrowSystemError("cannot write " + name);
        }
        throw ReportedError("cannot write " + name + ": " + failure.message);
    }
}

// Encode trusts the dimensions, so a shorter buffer would be read past its end without this check.
void RequireSize(size_t bytes, size_t expected, const std::string& name)
{
    if (bytes != expected) {
        throw ReportedError("cannot write " + name + ": the picture's bytes do not fit its size");
    }
}

} // namespace

void WriteIndexedPng(std::FILE* stream, unsigned width, unsigned height,
                     std::span<const uint8_t> indices, std::span<const uint8_t, 768> colours,
                     const std::string& name)
{
    // Widening before the multiplication matters where size_t has 64 bits: 70000 x 70000 is
    // 4900000000, too large for a 32-bit unsigned.
    RequireSize(indices.size(), size_t{width} * height, name);
    Encode(stream, width, height, indices.data(), width, colours.data(), name);
}

void WriteRgbPng(std::FILE* stream, unsigned width, unsigned height, std::span<const uint8_t> rgb,
                 const std::string& name)
{
    RequireSize(rgb.size(), size_t{width} * height * 3, name);
    Encode(stream, width, height, rgb.data(), size_t{width} * 3, nullptr, name);
}

} // namespace process
