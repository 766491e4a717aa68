// How many colours the terminal shows. COLORTERM=truecolor (or 24bit) says
// 24-bit colour outright. tmux does not pass COLORTERM on, yet takes 24-bit
// colours from every program inside it (and brings them down itself for a
// terminal outside that shows fewer): where TMUX or TERM_PROGRAM=tmux says
// the program runs inside tmux, the terminal is asked its name and version
// (XTVERSION), and a tmux answer means 24-bit colour. Otherwise, and when no
// answer comes within a fifth of a second, the 256-colour palette.
#pragma once

#include "host/screens/terminal_colour.hpp"

namespace host {

// `tty_path` names the terminal the picture goes to.
ColourDepth DetectColourDepth(const char* tty_path);

// From the environment alone: 24-bit colour announced, or tmux to be asked.
enum class ColourHint : uint8_t
{
    TrueColour,
    AskTmux,
    Palette256
};
ColourHint ColourHintFor(const char* colorterm, const char* tmux, const char* term_program);

// Whether the terminal's answers (as read so far) name tmux.
bool AnswerNamesTmux(std::string_view answers);

} // namespace host
