/*
 * Produces the two sides that the recorder tests compare: pictures captured from a run inside the
 * test process, and the results of the real record program started as a child. The child is
 * started through a shell, so that a test can set limits or traps first, and its standard error
 * goes to a scratch file that is read back once it has ended. PNG files are read back as raw
 * palette indices, so they can be compared byte for byte with an emulated frame's pixels.
 */
#include "tests/recorder/recording_support.hpp"

#include "runs/capture.hpp"
#include "tests/support/child_process.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace recorder_test {

namespace {

// Adding a half before the cast rounds to the nearest picosecond. Without it, a product falling
// just short of a whole number would lose one. Meant for times of zero or more.
emulator::Picoseconds FromSeconds(double seconds)
{
    return static_cast<emulator::Picoseconds>(seconds * 1e12 + 0.5);
}

// A record run that has not ended by then is a fault of its own.
constexpr std::chrono::seconds RecordLimit{300};

} // namespace

std::vector<runs::Shown> AdapterPictures(runs::Program program, pc::TimeOfDay time_of_day,
                                         emulator::Screen::Scan scan, double from_seconds,
                                         double to_seconds)
{
    runs::KeptPictures kept;
    runs::Capture capture(kept, scan, {FromSeconds(from_seconds), FromSeconds(to_seconds)});
    runs::RunOnVirtualClock(program, capture, time_of_day);
    // A member of a local is not moved on return by itself; without std::move the whole list of
    // pictures would be copied.
    return std::move(kept.pictures);
}

Finished RunRecord(const std::vector<std::string>& arguments,
                   const std::optional<std::vector<std::string>>& environment,
                   const std::string& before_exec)
{
    // With exec, record takes the shell's place, so the limits and ignored signals set by
    // `before_exec` carry over and the exit status seen is record's own.
    std::string command = before_exec + " exec \"$0\"";
    for (size_t i = 0; i < arguments.size(); ++i) {
        command += " \"$" + std::to_string(i + 1) + "\"";
    }
    // The word after the command becomes the shell's $0, here the program to run; the arguments
    // follow from $1 on.
    std::vector<std::string> argv{"/bin/sh", "-c", command, RECORD_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // A folder apart from the caller's, so the error file never shows up among the outputs a test
    // lists.
    const testing_support::ScratchFolder own;
    const std::string errors = own / "errors.txt";
    Finished finished;
    {
        testing_support::ChildProcess record(
            argv, environment ? *environment : testing_support::EnvironmentWithout({}), errors);
        // On a timeout `finished` keeps its defaults, exited false and status -1. A run killed by
        // a signal gives the same pair, so callers check `exited` before trusting a status.
        if (const auto outcome = record.WaitExit(RecordLimit)) {
            finished.exited = outcome->exited;
            finished.status = outcome->exited ? outcome->status : -1;
        }
    }
    finished.errors = ReadFile(errors);
    return finished;
}

std::optional<IndexedPng> ReadIndexedPng(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    IndexedPng image;
    bool ok = false;
    // libpng reports an error by jumping back here with a nonzero value. The block is then
    // skipped, `ok` is still false, and the cleanup below runs as usual.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        // No conversion is asked of libpng, so only this format gives one byte per pixel holding
        // the index itself.
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_bit_depth(png, info) == 8) {
            image.width = png_get_image_width(png, info);
            image.height = png_get_image_height(png, info);
            png_colorp palette = nullptr;
            int entries = 0;
            png_get_PLTE(png, info, &palette, &entries);
            for (int i = 0; i < entries; ++i) {
                image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
            }
            // Sized before the row pointers are taken, since a later resize could move the pixels.
            // In a picture 320 wide, row 2 starts at index 640.
            image.indices.resize(size_t{image.width} * image.height);
            std::vector<png_bytep> rows;
            for (unsigned y = 0; y < image.height; ++y) {
                rows.push_back(&image.indices[size_t{y} * image.width]);
            }
            png_read_image(png, rows.data());
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok ? std::optional(image) : std::nullopt;
}

} // namespace recorder_test
