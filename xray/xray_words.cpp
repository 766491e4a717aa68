/*
 * Formats short lines of text and converts emulated picoseconds to milliseconds for display.
 */
#include "xray/xray_words.hpp"

#include <cstdarg>
#include <cstdio>

namespace xray {

namespace {
constexpr double PicosecondsPerMillisecond = 1e9;
} // namespace

std::string Format(const char* format, ...)
{
    char line[160];
    va_list arguments;
    va_start(arguments, format);
    // A longer result is cut to fit, leaving room for the terminating zero.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}

double Milliseconds(emulator::Picoseconds time)
{
    return static_cast<double>(time) / PicosecondsPerMillisecond;
}

} // namespace xray
