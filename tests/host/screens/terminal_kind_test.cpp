// What TERM and the locale's character set let the terminal screen draw.
#include "host/screens/terminal_kind.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

struct TermCase
{
    const char* term; // null: unset
    // The whole expected message; an empty string means the terminal is accepted.
    const char* cannot_show;
};

TEST(TerminalKind, RefusesTerminalsThatCannotPlaceTheCursorOrSetColours)
{
    // The accepted names mark the limits of the refusals: vt100 is refused but vt100-color is not,
    // and a bare -m passes although cons25-m is refused. The name holding an escape byte must come
    // back with that byte spelt \e, so that printing the message cannot clear the screen.
    const TermCase cases[] = {
        {nullptr, "TERM is not set, so the terminal's kind is unknown"},
        {"", "TERM is not set, so the terminal's kind is unknown"},
        {"dumb", "TERM=dumb names a terminal that cannot place the cursor"},
        {"vt100", "TERM=vt100 names a terminal without colour"},
        {"vt220", "TERM=vt220 names a terminal without colour"},
        {"xterm-mono", "TERM=xterm-mono names a terminal without colour"},
        {"cons25-m", "TERM=cons25-m names a terminal without colour"},
        {"ansi-m\x1b[2J-mono", "TERM=ansi-m\\e[2J-mono names a terminal without colour"},
        {"xterm-256color", ""},
        {"xterm", ""},
        {"screen", ""},
        {"tmux-256color", ""},
        {"linux", ""},
        {"vt100-color", ""},
        {"-m", ""},
    };
    for (const TermCase& c : cases) {
        EXPECT_EQ(TerminalCannotShow(c.term), c.cannot_show) << (c.term ? c.term : "(unset)");
    }
}

TEST(TerminalKind, DrawsHalfBlocksOnlyInUtf8)
{
    EXPECT_EQ(GlyphsForCodeset("UTF-8"), CellGlyphs::HalfBlocks);
    // The C locale's name for plain ASCII in glibc.
    EXPECT_EQ(GlyphsForCodeset("ANSI_X3.4-1968"), CellGlyphs::Spaces);
    EXPECT_EQ(GlyphsForCodeset("ISO-8859-1"), CellGlyphs::Spaces);
    // An empty name also falls back to spaces, which need nothing beyond ASCII.
    EXPECT_EQ(GlyphsForCodeset(""), CellGlyphs::Spaces);
}

} // namespace
} // namespace host
