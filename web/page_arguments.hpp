// What the page's JavaScript hands its calls: a program by its number in
// the registry, and the time of day in centiseconds since midnight.
#pragma once

#include "display/pc.hpp"
#include "runs/programs.hpp"

#include <cstddef>
#include <optional>

namespace web {

// The program numbered `index` as ProgramName numbers them; none past the
// last.
inline std::optional<runs::Program> ProgramAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= runs::Programs.size()) {
        return std::nullopt;
    }
    return runs::Programs[static_cast<size_t>(index)];
}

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
