// Values echoed in messages: what passes as it is, what is escaped, and the
// cut of a long value.
#include "process/printable.hpp"

#include <gtest/gtest.h>

#include <string>

namespace process {
namespace {

struct PrintableCase
{
    const char* name;
    std::string value;
    std::string shown;
};

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsTheRest)
{
    // A hex escape in a literal takes in every hex digit after it, so "\x9b" and "2J" are written
    // apart. The value with a NUL is given its length, 3, or it would end at the NUL.
    const PrintableCase cases[] = {
        {"plain", "terminal", "terminal"},
        {"empty", "", ""},
        {"spaces and punctuation", "a b/c.gif", "a b/c.gif"},
        {"backslash doubled", "a\\e", "a\\\\e"},
        {"erase screen", "\x1b[2J", "\\e[2J"},
        {"line ends and tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"bell, NUL and DEL", std::string("\a\0\x7f", 3), "\\x07\\x00\\x7F"},
        {"UTF-8 kept", "\xc3\xa9t\xc3\xa9 \xe2\x96\x80 \xf0\x9f\x8c\x9f",
         "\xc3\xa9t\xc3\xa9 \xe2\x96\x80 \xf0\x9f\x8c\x9f"},
        {"8-bit CSI byte",
         "\x9b"
         "2J",
         "\\x9B2J"},
        {"C1 CSI as UTF-8",
         "\xc2\x9b"
         "2J",
         "\\u{009B}2J"},
        {"right-to-left override",
         "a\xe2\x80\xae"
         "b",
         "a\\u{202E}b"},
        {"line separator",
         "a\xe2\x80\xa8"
         "b",
         "a\\u{2028}b"},
        {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"past the last code point", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"truncated sequence at the end", "a\xe2\x96", "a\\xE2\\x96"},
        {"Latin-1 name", "caf\xe9", "caf\\xE9"},
    };
    for (const PrintableCase& c : cases) {
        EXPECT_EQ(Printable(c.value), c.shown) << c.name;
    }
}

TEST(Printable, CutsALongValueAtTheLimitAndSaysHowLongItWas)
{
    // A value of exactly the limit is not cut and gets no suffix.
    EXPECT_EQ(Printable(std::string(PrintableLimit, 'a')), std::string(PrintableLimit, 'a'));
    EXPECT_EQ(Printable(std::string(100'000, 'a')),
              std::string(PrintableLimit, 'a') + "... (100000 bytes)");
    // Characters are counted, not bytes: an escape or a UTF-8 character is
    // never cut in half.
    EXPECT_EQ(Printable("\x1b\x1b\x1b\x1b", 2), "\\e\\e... (4 bytes)");
    // Six bytes make three characters: the limit of 2 keeps the first four bytes, while the suffix
    // counts the whole value.
    EXPECT_EQ(Printable("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9... (6 bytes)");
}

} // namespace
} // namespace process
