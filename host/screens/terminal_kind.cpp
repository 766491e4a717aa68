#include "host/screens/terminal_kind.hpp"

#include "process/printable.hpp"

#include <array>
#include <langinfo.h>
#include <locale.h>

namespace host {

namespace {

// Terminals known to show no colour, by their descriptions' names.
constexpr std::array<std::string_view, 13> Monochrome{
    "vt52",  "vt100", "vt100-am", "vt102", "vt220",   "vt320", "vt420",
    "vt510", "vt520", "adm3a",    "hp",    "unknown", "emacs"};

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::string TerminalCannotShow(const char* term)
{
    const std::string_view name = term != nullptr ? term : "";
    if (name.empty()) {
        return "TERM is not set, so the terminal's kind is unknown";
    }
    if (name == "dumb") {
        return "TERM=dumb names a terminal that cannot place the cursor";
    }
    for (const std::string_view mono : Monochrome) {
        if (name == mono) {
            return "TERM=" + std::string(name) + " names a terminal without colour";
        }
    }
    if (EndsWith(name, "-m") || EndsWith(name, "-mono")) {
        return "TERM=" + process::Printable(name) + " names a terminal without colour";
    }
    return {};
}

CellGlyphs GlyphsForCodeset(std::string_view codeset)
{
    return codeset == "UTF-8" || codeset == "utf8" ? CellGlyphs::HalfBlocks : CellGlyphs::Spaces;
}

CellGlyphs LocaleGlyphs()
{
    // A locale object of its own: the program's locale stays "C" for
    // everything else (numbers in messages, the console text).
    const locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (environment == static_cast<locale_t>(nullptr)) {
        return CellGlyphs::Spaces; // a locale the host does not have: plain ASCII
    }
    const CellGlyphs glyphs = GlyphsForCodeset(nl_langinfo_l(CODESET, environment));
    freelocale(environment);
    return glyphs;
}

} // namespace host
