#include "host/screens/terminal_screen.hpp"

#include "host/screens/terminal_kind.hpp"
#include "host/screens/terminal_query.hpp"
#include "host/stop_signals.hpp"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace host {

namespace {

constexpr int PausedWaitMs = 250;
constexpr unsigned FallbackColumns = 80;
constexpr unsigned FallbackRows = 24;
// Plain colours, then a cleared screen.
constexpr std::string_view ClearGraphicsSequence = "\x1b[0m\x1b[2J";

} // namespace

TerminalOpening TerminalScreen::Open()
{
    if (isatty(STDOUT_FILENO) == 0) {
        return {nullptr, "standard output is not a terminal"};
    }
    if (std::string cannot = TerminalCannotShow(std::getenv("TERM")); !cannot.empty()) {
        return {nullptr, std::move(cannot)};
    }
    // A description of our own, so that not blocking stays ours: standard
    // output is shared with the shell.
    char path[256];
    if (ttyname_r(STDOUT_FILENO, path, sizeof path) != 0) {
        return {nullptr, "the terminal on standard output has no name to open it by"};
    }
    const int fd = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {nullptr, "the terminal on standard output cannot be opened for writing"};
    }
    return {std::make_unique<TerminalScreen>(fd, DetectColourDepth(path), LocaleGlyphs()), {}};
}

TerminalScreen::TerminalScreen(int fd, ColourDepth depth, CellGlyphs glyphs)
    : depth_(depth), output_(fd), session_(fd), encoder_(glyphs), picture_(depth, glyphs)
{
}

TerminalScreen::~TerminalScreen()
{
    LeaveGraphics();
}

bool TerminalScreen::Showing()
{
    if (session_.Shown()) {
        return true;
    }
    // Whatever was on its way belongs to a picture the user no longer sees.
    output_.Discard();
    return session_.Take();
}

void TerminalScreen::Show(const emulator::Frame& picture)
{
    shown_ = &picture;
    Draw(picture);
}

bool TerminalScreen::TakeInput(console::FrontPanel& panel, bool wait)
{
    if (!session_.Shown()) {
        return false;
    }
    if (wait) {
        // Woken by a key, by room for the rest of the picture, or by the
        // time running out, a stop signal or a resize among them.
        keys_.Wait(PausedWaitMs, output_.Idle() ? -1 : output_.Descriptor());
        if (shown_ != nullptr) {
            Draw(*shown_);
        }
    }
    if (session_.Shown()) {
        session_.Send(output_, composed_for_);
    }
    keys_.Read(panel);
    return session_.Shown() && !StopSignalArrived();
}

void TerminalScreen::Draw(const emulator::Frame& frame)
{
    if (output_.Failed()) {
        // The terminal is gone: drawing ends quietly, the run goes on.
        LeaveGraphics();
        return;
    }
    if (frame.kind != emulator::Frame::Kind::Graphics) {
        return;
    }
    if (!Showing()) {
        return;
    }
    // Read before anything is composed: Ctrl-Z and `fg` may come at any
    // moment, and what is composed from here on belongs to this showing.
    const unsigned showing = session_.Showing();
    if (showing != composed_for_) {
        output_.Discard();
        laid_out_ = false;
        composed_for_ = showing;
    }
    if (session_.TakeResize() || !laid_out_ || !picture_.LaidOutFor(frame)) {
        LayOut(frame);
    }
    session_.Send(output_, composed_for_);
    if (!output_.Idle()) {
        return;
    }
    picture_.Compose(frame, encoder_);
    std::string& out = output_.Buffer();
    encoder_.Encode(depth_, out);
    if (out.empty()) {
        return;
    }
    session_.Send(output_, composed_for_);
}

void TerminalScreen::ModeSet(uint8_t mode, bool text)
{
    (void)mode;
    // Graphics start with the first frame. A text mode gives the user's
    // screen back as it stood: the BIOS clears the adapter's text screen,
    // which was the alternate screen, and the console text follows the
    // user's last line as any program's output does.
    if (text && session_.Shown()) {
        LeaveGraphics();
    }
}

void TerminalScreen::LeaveGraphics()
{
    output_.Discard();
    session_.GiveBack();
    laid_out_ = false;
}

void TerminalScreen::LayOut(const emulator::Frame& frame)
{
    unsigned columns = 0;
    unsigned rows = 0;
    if (!session_.Size(columns, rows)) {
        columns = FallbackColumns;
        rows = FallbackRows;
    }
    picture_.LayOut(columns, rows, frame.width, frame.height, encoder_);
    // A terminal larger than the cells drawn: nothing old round them.
    output_.Buffer().append(ClearGraphicsSequence);
    laid_out_ = true;
}

} // namespace host
