/*
 * Makes text fit for a one-line message by escaping control bytes, so that a line break shows as
 * \x0a, and by cutting after 160 input bytes.
 */
#include "recorder/printable.hpp"

#include <cstdio>

namespace recorder {

namespace {

constexpr size_t LongestShown = 160;
constexpr unsigned char FirstPrintable = 0x20;
constexpr unsigned char Delete = 0x7f;

} // namespace

std::string Printable(std::string_view text)
{
    std::string shown;
    for (size_t i = 0; i < text.size() && i < LongestShown; ++i) {
        // As a signed char, a byte from 0x80 up would be negative and count as a control byte;
        // unsigned, UTF-8 passes through.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= FirstPrintable && c != Delete) {
            shown += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        shown += escaped;
    }
    if (text.size() > LongestShown) {
        shown += "...";
    }
    return shown;
}

} // namespace recorder
