// A value from outside (an environment variable, a file name, an argument)
// made safe to echo in a one-line message: whatever it holds, the message
// stays one line of plain text, of bounded length, and sends the terminal no
// control sequence. Pure string work, no operating system call: every
// program and the page may use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace process {

// How many characters of a value a message shows before it cuts it short.
constexpr size_t PrintableLimit = 64;

// `value` as it may appear in a message: printable ASCII and well-formed
// UTF-8 as they are; a backslash doubled; control characters (C0, DEL,
// C1), characters that reorder or hide text (bidirectional controls, line
// and paragraph separators) and bytes that are not UTF-8 written as escapes
// (\e, \n, \t, \r, \xNN, \u{NNNN}). Beyond `limit` characters the rest is
// cut and "... (N bytes)" says how long the value was.
std::string Printable(std::string_view value, size_t limit = PrintableLimit);

// A file name as messages show it: cut later than other values, since a
// path is often long.
constexpr size_t NameLimit = 160;
inline std::string PrintableName(std::string_view name)
{
    return Printable(name, NameLimit);
}

} // namespace process
