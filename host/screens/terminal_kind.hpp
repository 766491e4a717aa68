// What the terminal and the locale say they can show, from the environment
// alone. TERM names the terminal: unset, empty or `dumb`, it cannot place
// the cursor or set colours; a name known for a terminal without colour
// (the VT100 family, and the `-m` and `-mono` variants by which terminal
// descriptions mark monochrome) cannot set colours either. The picture is
// drawn in neither. The locale's character set decides the glyphs: half
// blocks in UTF-8, else spaces on their background colour.
#pragma once

#include "host/screens/terminal_encoder.hpp"

#include <string>
#include <string_view>

namespace host {

// Why the terminal that `term` (TERM's value, null when unset) names cannot
// show the picture, in a few words for a message; empty when it can.
std::string TerminalCannotShow(const char* term);

// The glyphs for a locale whose character set is `codeset` (as
// nl_langinfo(CODESET) names it).
CellGlyphs GlyphsForCodeset(std::string_view codeset);

// The glyphs for the locale the environment sets for characters (LC_ALL,
// LC_CTYPE, LANG), read without changing the program's own locale.
CellGlyphs LocaleGlyphs();

} // namespace host
