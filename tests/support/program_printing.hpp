// Tests with a program as their parameter show it by name.
#pragma once

#include "console/programs.hpp"

#include <ostream>

namespace console {

inline void PrintTo(Program program, std::ostream* out)
{
    *out << NameOf(program);
}

} // namespace console
