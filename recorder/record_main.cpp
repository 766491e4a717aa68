// record: a demo's run as pictures, an animated GIF or a video.
#include "recorder/record.hpp"

#include <csignal>
#include <span>

int main(int argc, char** argv)
{
    // A failed encoder closes its pipe: that is reported, not fatal.
    std::signal(SIGPIPE, SIG_IGN);
    return recorder::Record(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
}
