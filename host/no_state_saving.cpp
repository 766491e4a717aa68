#include "host/state_saving.hpp"

#include <cerrno>
#include <cstdio>

namespace host {

// A build without libpng cannot write the state's picture.
void SaveState(const emulator::AdapterView& view)
{
    (void)view;
    std::fprintf(stderr, "%s: cannot save the adapter's state: built without libpng\n",
                 program_invocation_short_name);
}

} // namespace host
