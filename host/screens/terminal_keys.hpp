// The front panel's keys typed at the terminal while the picture is shown:
// Space pauses and resumes, the right arrow or '.' steps while paused. The
// terminal has no X-ray. Keys reach the program once the session has taken
// the terminal (line editing off); any other key is dropped.
#pragma once

#include "host/front_panel.hpp"

#include <string>

namespace host {

class TerminalKeys
{
  public:
    // Reads the controlling terminal; without one there are no keys.
    TerminalKeys();
    ~TerminalKeys();
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    // The keys typed since the last call, pressed on `panel` in order.
    void Read(FrontPanel& panel);
    // Waits at most `milliseconds` for a key.
    void Wait(int milliseconds) const;

  private:
    int fd_ = -1;
    std::string pending_; // the start of an escape sequence, waiting for its end
};

} // namespace host
