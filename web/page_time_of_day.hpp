// The time of day the page hands the machine: centiseconds since midnight,
// as the page's JavaScript counts them.
#pragma once

#include "display/pc.hpp"

namespace web {

constexpr int CentisecondsPerSecond = 100;
constexpr int SecondsPerMinute = 60;
constexpr int MinutesPerHour = 60;
constexpr int HoursPerDay = 24;

constexpr pc::TimeOfDay TimeOfDayAt(int centiseconds)
{
    const int seconds = centiseconds / CentisecondsPerSecond;
    const int minutes = seconds / SecondsPerMinute;
    return {static_cast<uint8_t>(minutes / MinutesPerHour % HoursPerDay),
            static_cast<uint8_t>(minutes % MinutesPerHour),
            static_cast<uint8_t>(seconds % SecondsPerMinute),
            static_cast<uint8_t>(centiseconds % CentisecondsPerSecond)};
}

} // namespace web
