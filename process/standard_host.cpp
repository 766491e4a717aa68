/*
 * Both services go straight to POSIX calls and keep no state between calls: text is written
 * unbuffered to descriptor 1, and the time is read afresh on each request.
 */
#include "process/standard_host.hpp"

#include <cerrno>
#include <ctime>
#include <unistd.h>

namespace process {

void StandardHost::WriteConsole(std::string_view text)
{
    // Failures go unnoticed, as they do on DOS.
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}

pc::TimeOfDay StandardHost::TimeOfDay()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Hundredths come from the nanoseconds: 987,654,321 / 10,000,000 gives 98, so they stay within
    // 0 to 99.
    return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
            static_cast<uint8_t>(local.tm_sec), static_cast<uint8_t>(now.tv_nsec / 10'000'000)};
}

} // namespace process
