// A file name or an argument as record's messages show it: escaped as every
// message's values are, and cut later than most, since a path is often long
// (process/printable.hpp).
#pragma once

#include "process/printable.hpp"

#include <string>
#include <string_view>

namespace recorder {

inline std::string Printable(std::string_view text)
{
    return process::PrintableName(text);
}

} // namespace recorder
