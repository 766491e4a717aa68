// The terminal as the adapter's screen. Graphics are drawn with upper-half
// blocks, two pixels a cell, in the picture's 4:3 shape, scaled to fit and
// centred (spaces on their colour, one pixel a cell, where the locale is not
// UTF-8); a text mode gives the terminal back with the user's screen as it
// stood, and the console text follows it as typed. Frames the terminal cannot take in time
// are dropped. The picture is drawn while the program is the terminal's
// foreground job; stopped with Ctrl-Z or sent to the background, it leaves
// the terminal to the user until `fg`.
#pragma once

#include "console/outlet.hpp"
#include "host/screens/terminal_colour.hpp"
#include "host/screens/terminal_encoder.hpp"
#include "host/screens/terminal_keys.hpp"
#include "host/screens/terminal_output.hpp"
#include "host/screens/terminal_picture.hpp"
#include "host/screens/terminal_session.hpp"

#include <memory>
#include <string>
#include <vector>

namespace host {

class TerminalScreen;

// The terminal screen, or in a few words why there is none.
struct TerminalOpening
{
    std::unique_ptr<TerminalScreen> screen;
    std::string refusal; // empty when `screen` is set
};

class TerminalScreen final : public console::Outlet
{
  public:
    // The screen on the terminal at standard output, in the colours the
    // terminal says it shows and the glyphs the locale shows; none when
    // standard output is no terminal, TERM names one that cannot show the
    // picture (see terminal_kind.hpp), or it cannot be opened for writing
    // without blocking.
    static TerminalOpening Open();

    TerminalScreen(int fd, ColourDepth depth, CellGlyphs glyphs);
    ~TerminalScreen() override;

    void Show(const emulator::Frame& picture) override;
    void ModeSet(uint8_t mode, bool text) override;
    // Keys typed, and the picture's bytes the terminal has not taken yet;
    // held at a picture, it is drawn again after a resize or `fg`, and
    // written whole.
    bool TakeInput(console::FrontPanel& panel, bool wait) override;

  private:
    void Draw(const emulator::Frame& frame);
    bool Showing();
    void LeaveGraphics();
    void LayOut(const emulator::Frame& frame);

    ColourDepth depth_;
    TerminalOutput output_;
    TerminalSession session_;
    ChangedCellEncoder encoder_;
    TerminalPicture picture_;
    bool laid_out_ = false;
    unsigned composed_for_ = 0; // the showing whose picture the output holds
    TerminalKeys keys_;
    const emulator::Frame* shown_ = nullptr; // valid while the machine is held at it
};

} // namespace host
