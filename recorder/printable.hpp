// A file name or an argument as record's messages show it: escaped as every
// message's values are (console/printable.hpp), and cut later than most, since a
// path is often long.
#pragma once

#include "process/printable.hpp"

#include <string>
#include <string_view>

namespace recorder {

constexpr size_t NameLimit = 160;

inline std::string Printable(std::string_view text)
{
    return process::Printable(text, NameLimit);
}

} // namespace recorder
