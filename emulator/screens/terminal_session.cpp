/*
 * Keeps the terminal's modes and signal handling so that graphics can be undone both on a normal
 * return and from inside a signal handler. A TerminalSession installs the handlers, and
 * GraphicsEntered and GraphicsLeft set the flags by which EndOnSignal decides what to put back.
 * That state is file-wide, because a handler is given no object, so sessions must not overlap.
 */
#include "emulator/screens/terminal_session.hpp"

#include <array>
#include <csignal>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace emulator {

namespace {

// Shared with the signal handlers, which may only read them and call
// async-signal-safe functions.
volatile sig_atomic_t GraphicsShown = 0;
volatile sig_atomic_t EchoStopped = 0;
volatile sig_atomic_t ResizePending = 1;
int TerminalFd = -1;
termios UserModes{};

constexpr std::array<int, 3> EndingSignals{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, EndingSignals.size()> PreviousEnding{};
struct sigaction PreviousResize
{
};

constexpr int ExitStatusForSignal = 128;

extern "C" void EndOnSignal(int signal_number)
{
    if (GraphicsShown != 0) {
        // Standard output blocks: the leave sequence goes out whole, after
        // whatever the terminal still has to draw.
        [[maybe_unused]] const ssize_t ignored =
            write(STDOUT_FILENO, LeaveGraphicsSequence.data(), LeaveGraphicsSequence.size());
    }
    if (EchoStopped != 0) {
        tcsetattr(TerminalFd, TCSANOW, &UserModes);
    }
    // Unlike exit(), _exit is async-signal-safe and runs no exit handlers or destructors. SIGINT,
    // number 2, gives status 130.
    _exit(ExitStatusForSignal + signal_number);
}

extern "C" void NoteResize(int)
{
    ResizePending = 1;
}

void Install(int signal_number, void (*handler)(int), struct sigaction& previous)
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The ending signals stay blocked while a handler runs, so a second Ctrl-C cannot cut into
    // EndOnSignal halfway.
    for (const int blocked : EndingSignals) {
        sigaddset(&action.sa_mask, blocked);
    }
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, &previous);
}

} // namespace

TerminalSession::TerminalSession(int fd) : fd_(fd)
{
    TerminalFd = fd;
    ResizePending = 1;
    for (size_t i = 0; i < EndingSignals.size(); ++i) {
        Install(EndingSignals[i], EndOnSignal, PreviousEnding[i]);
    }
    Install(SIGWINCH, NoteResize, PreviousResize);
}

TerminalSession::~TerminalSession()
{
    GraphicsLeft();
    for (size_t i = 0; i < EndingSignals.size(); ++i) {
        sigaction(EndingSignals[i], &PreviousEnding[i], nullptr);
    }
    sigaction(SIGWINCH, &PreviousResize, nullptr);
    // Cleared last, once EndOnSignal is no longer installed and cannot use it.
    TerminalFd = -1;
}

void TerminalSession::GraphicsEntered()
{
    GraphicsShown = 1;
    // Only the foreground job may change the modes; in the background the
    // attempt would stop the program.
    if (EchoStopped == 0 && tcgetpgrp(fd_) == getpgrp() && tcgetattr(fd_, &UserModes) == 0) {
        termios quiet = UserModes;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        if (tcsetattr(fd_, TCSANOW, &quiet) == 0) {
            // Raised only when UserModes is filled and the echo is off, so neither EndOnSignal nor
            // GraphicsLeft applies modes that were never read.
            EchoStopped = 1;
        }
    }
}

void TerminalSession::GraphicsLeft()
{
    GraphicsShown = 0;
    if (EchoStopped != 0) {
        // Restored before the flag drops: a signal in between merely sets the same modes again.
        tcsetattr(fd_, TCSANOW, &UserModes);
        EchoStopped = 0;
    }
}

bool TerminalSession::TakeResize()
{
    if (ResizePending == 0) {
        return false;
    }
    // Cleared before the caller reads the size, so a later resize raises it again; several resizes
    // before one call count as one.
    ResizePending = 0;
    return true;
}

bool TerminalSession::Size(unsigned& columns, unsigned& rows) const
{
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0) {
        return false;
    }
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

} // namespace emulator
