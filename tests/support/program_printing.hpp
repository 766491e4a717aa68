// Tests with a program as their parameter show it by name.
#pragma once

#include "runs/programs.hpp"

#include <ostream>

namespace runs {

inline void PrintTo(Program program, std::ostream* out)
{
    *out << NameOf(program);
}

} // namespace runs
