// record: a demo's run as pictures, an animated GIF or a video.
#include "recorder/record.hpp"

#include <csignal>
#include <malloc.h>
#include <span>

namespace {

// The PNG and GIF libraries allocate and free their compressors' tables for
// every picture; returned to the system each time, that memory must be
// mapped and zeroed again, which cost more than the compression.
constexpr int KeptFreeMemory = 32 << 20;

} // namespace

int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, KeptFreeMemory);
    mallopt(M_MMAP_THRESHOLD, KeptFreeMemory);
    // A failed encoder closes its pipe: that is reported, not fatal.
    std::signal(SIGPIPE, SIG_IGN);
    return recorder::Record(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
}
