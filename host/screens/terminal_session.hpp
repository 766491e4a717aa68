// The terminal as the user had it, and the way back to it. While graphics
// are shown the cursor is hidden, the user's screen is kept aside (alternate
// screen) and typed keys are not echoed over the picture. Every way out puts
// all of it back and throws away what was typed meanwhile: the normal end,
// Ctrl-C, SIGTERM, SIGHUP (exit status 128 + the signal), every other fatal
// signal that can be caught (the program then dies by that signal), a failed
// write, and Ctrl-Z, after which `fg` takes the terminal again.
//
// Output paused with Ctrl-S holds back the few bytes that restore the
// terminal: at the end of a run the program waits for them to go out, as
// any program's output waits; a signal ends the program at once and leaves
// a small child behind that writes them whenever output resumes.
#pragma once

#include "host/screens/terminal_output.hpp"
#include "process/fatal_signals.hpp"

#include <string_view>

namespace host {

// What the terminal is sent on the way into and out of graphics.
inline constexpr std::string_view EnterGraphicsSequence = "\x1b[?1049h\x1b[?25l";
inline constexpr std::string_view LeaveGraphicsSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";

class TerminalSession
{
  public:
    // `fd` is the terminal, open without blocking. Installs the handlers for
    // the signals that end or stop the run and for resizes; the destructor
    // gives the terminal back and puts the previous handlers back.
    explicit TerminalSession(int fd);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Enters graphics (alternate screen, no cursor, no echo) when this
    // program is the terminal's foreground job; false, touching nothing,
    // while it runs in the background.
    bool Take();
    // Leaves graphics when they are shown: drops what is still queued for
    // the terminal, restores it (waiting while output is paused) and
    // discards typed input.
    void GiveBack();
    // Graphics are shown: after Take, until GiveBack or Ctrl-Z.
    bool Shown() const;

    // Which showing of the picture this is: it changes each time graphics
    // are taken, also by `fg` from inside a signal handler while a picture
    // is being composed for the showing before.
    unsigned Showing() const;

    // Sends what `output` holds if the showing it was composed for is still
    // on the terminal, otherwise forgets it: a picture composed before
    // Ctrl-Z never lands on the user's screen after `bg`, nor half-drawn on
    // the fresh one after `fg`. Ctrl-Z waits for the one write.
    void Send(TerminalOutput& output, unsigned showing);

    // True once after every resize, after graphics were taken again on
    // `fg`, and at the start: the whole picture must be drawn afresh.
    bool TakeResize();

    // The terminal's size in cells; false when it cannot be read.
    bool Size(unsigned& columns, unsigned& rows) const;

  private:
    int fd_;
    process::UndoOnFatalSignal undo_;
};

} // namespace host
