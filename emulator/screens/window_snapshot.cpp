/*
 * Writes a frame picked through two environment variables to a binary PPM file and then stops the
 * process, after the window screen has presented it, so that window and file hold the same
 * picture.
 */
#include "emulator/screens/window_snapshot.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace emulator::window {

Snapshot::Snapshot()
{
    const char* frame = std::getenv("EMULATOR_SNAPSHOT_FRAME");
    const char* path = std::getenv("EMULATOR_SNAPSHOT_FILE");
    if (frame == nullptr || path == nullptr || *path == '\0') {
        return;
    }
    char* end = nullptr;
    const unsigned long long number = std::strtoull(frame, &end, 10);
    // The whole value must parse: an empty one or 12x leaves both members as they were.
    if (end != frame && *end == '\0') {
        frame_ = number;
        path_ = path;
    }
}

void Snapshot::TakeAndStop(const Frame& frame) const
{
    if (WritePpm(frame, path_)) {
        // SIGSTOP cannot be caught or ignored; the run resumes on SIGCONT.
        std::raise(SIGSTOP);
    }
}

bool WritePpm(const Frame& frame, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%u %u\n255\n", frame.width, frame.height);
    for (unsigned y = 0; y < frame.height; ++y) {
        for (unsigned x = 0; x < frame.width; ++x) {
            const Rgb colour = frame.PixelColour(x, y);
            const unsigned char bytes[] = {colour.red, colour.green, colour.blue};
            std::fwrite(bytes, 1, sizeof bytes, file);
        }
    }
    // Buffered bytes may be written only here, so a failed close makes TakeAndStop carry on
    // without stopping.
    return std::fclose(file) == 0;
}

} // namespace emulator::window
