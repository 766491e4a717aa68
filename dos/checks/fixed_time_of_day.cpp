// The check programs' time of day: fixed, so that the starfield's seed is
// the one the host side uses.
#include "dos/checks/check_sequences.hpp"

namespace pc {

TimeOfDay ReadTimeOfDay()
{
    return checks::FixedTimeOfDay;
}

} // namespace pc
