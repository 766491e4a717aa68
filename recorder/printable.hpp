// A file name or an argument as a message may show it: control characters
// escaped, so that nothing in it can move the cursor or clear the terminal,
// and cut when it is long.
#pragma once

#include <string>
#include <string_view>

namespace recorder {

std::string Printable(std::string_view text);

} // namespace recorder
