// Standard input, output and error as every program expects them: open.
#pragma once

namespace host {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that
// a file opened later (a display server connection, a terminal) never takes
// their place and receives what is meant for them. Call before anything
// else opens a file.
void KeepStandardDescriptorsOpen();

} // namespace host
