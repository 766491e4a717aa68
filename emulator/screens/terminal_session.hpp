// The terminal as the user had it, and the way back to it. While graphics
// are shown the cursor is hidden, the user's screen is kept aside (alternate
// screen) and typed keys are not echoed over the picture; every way out
// (normal end, Ctrl-C, SIGTERM, SIGHUP, a failed write) puts all of it back.
#pragma once

#include <string_view>

namespace emulator {

// What the terminal is sent on the way into and out of graphics.
inline constexpr std::string_view EnterGraphicsSequence = "\x1b[?1049h\x1b[?25l";
inline constexpr std::string_view LeaveGraphicsSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";
// A text mode set clears the screen and homes the cursor.
inline constexpr std::string_view ClearTextSequence = "\x1b[H\x1b[2J";

class TerminalSession
{
  public:
    // `fd` is the terminal. Installs the handlers for the signals that end
    // the run and for resizes; the destructor puts the previous ones back.
    explicit TerminalSession(int fd);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Call once the enter sequence is on its way: from then on a signal
    // that ends the run writes the leave sequence first. Stops the echo.
    void GraphicsEntered();
    // Call after the leave sequence went out. Restores the echo.
    void GraphicsLeft();

    // True once after every resize (and at the start).
    bool TakeResize();

    // The terminal's size in cells; false when it cannot be read.
    bool Size(unsigned& columns, unsigned& rows) const;

  private:
    int fd_;
};

} // namespace emulator
