/*
 * Reads the host's real-time clock and splits it into local hour, minute, second and hundredths,
 * 999,999,999 ns giving 99.
 */
#include "emulator/host_time_of_day.hpp"

#include <ctime>

namespace emulator {

pc::TimeOfDay HostTimeOfDay()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
            static_cast<uint8_t>(local.tm_sec), static_cast<uint8_t>(now.tv_nsec / 10'000'000)};
}

} // namespace emulator
