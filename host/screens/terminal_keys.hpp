// The front panel's keys typed at the terminal while the picture is shown:
// Space pauses and resumes; while paused the right arrow or '.' steps on
// and the left arrow or ',' back through the pictures kept. The terminal
// has no X-ray. Keys reach the program once the session has taken
// the terminal (line editing off); any other key is dropped, and so is any
// other escape sequence. An Escape not followed by a sequence is a key of
// its own: the key after it counts.
#pragma once

#include "console/front_panel.hpp"

#include <cstdint>

namespace host {

// The bytes typed, turned into panel presses one at a time: an arrow
// arrives as an escape sequence (ESC [ C, or ESC O C in application cursor
// mode; D for the left) and may be split across reads.
class PanelKeyReader
{
  public:
    void Take(char byte, console::FrontPanel& panel);

  private:
    // Where the bytes taken so far leave an escape sequence.
    enum class Sequence : uint8_t
    {
        None,
        Escape,          // ESC
        ControlSequence, // ESC [ and parameters, until a final byte
        SingleShift,     // ESC O and one more byte
    };
    Sequence sequence_ = Sequence::None;
    bool parameters_ = false; // the control sequence has parameters
};

class TerminalKeys
{
  public:
    // Reads the controlling terminal; without one there are no keys.
    TerminalKeys();
    ~TerminalKeys();
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    // The keys typed since the last call, pressed on `panel` in order.
    void Read(console::FrontPanel& panel);
    // Waits at most `milliseconds` for a key, or, when `output` is a
    // descriptor, until it takes more bytes.
    void Wait(int milliseconds, int output = -1) const;

  private:
    int fd_ = -1;
    PanelKeyReader reader_;
};

} // namespace host
