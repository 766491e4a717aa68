#include "host/screens/terminal_session.hpp"

#include "process/fatal_signals.hpp"
#include "process/signal_lists.hpp"
#include "process/signals_held.hpp"
#include "process/stop_signals.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace host {

namespace {

// Shared with the signal handlers, which may only read them and call
// async-signal-safe functions.
volatile sig_atomic_t GraphicsShown = 0;
volatile sig_atomic_t EchoStopped = 0;
volatile sig_atomic_t ResizePending = 1;
volatile sig_atomic_t Showings = 0;
int TerminalFd = -1;
termios UserModes{};

// Ctrl-C, SIGTERM and SIGHUP end the run through the machine (see
// process/stop_signals.hpp); the screen gives the terminal back as it
// closes. Every other fatal signal gives it back as its undo step
// (process/fatal_signals.hpp), then takes its course. Ctrl-Z and resizes
// are handled here.
struct Handled
{
    int signal_number;
    struct sigaction previous;
    bool installed;
};
std::array<Handled, 2> HandledSignals{{{SIGTSTP, {}, false}, {SIGWINCH, {}, false}}};

bool Foreground()
{
    // A terminal that is not our controlling one has no foreground job.
    const pid_t foreground = tcgetpgrp(TerminalFd);
    return foreground < 0 || foreground == getpgrp();
}

// Writes what the terminal takes now; false when some of `bytes` had to
// wait (output paused with Ctrl-S) or could not be written.
bool WriteNow(std::string_view& bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(TerminalFd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// False when a signal asked the run to end meanwhile: no more waiting.
bool WaitUntilWritable()
{
    pollfd ready{TerminalFd, POLLOUT, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
        if (process::StopSignalArrived()) {
            return false;
        }
    }
    return true;
}

// A terminal whose output is paused takes nothing until the user resumes
// it, which may be long after this process must end. A child of its own
// stays behind to write `bytes` then.
constexpr unsigned LeftBehindSeconds = 600;

void WriteWhenResumed(std::string_view bytes)
{
    if (_Fork() != 0) {
        return;
    }
    for (const int fatal : process::FatalSignals) {
        signal(fatal, SIG_DFL);
    }
    for (const Handled& handled : HandledSignals) {
        signal(handled.signal_number, SIG_DFL);
    }
    // Forked from a handler, it starts with the handler's signals held:
    // the alarm must reach it.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGTTOU, SIG_IGN); // the shell owns the terminal by then
    alarm(LeftBehindSeconds);
    fcntl(TerminalFd, F_SETFL, fcntl(TerminalFd, F_GETFL) & ~O_NONBLOCK);
    WriteNow(bytes);
    _exit(0);
}

// Gets `bytes` to the terminal: at once when it takes them, otherwise by
// waiting (`may_wait`) or through a child that waits.
void Deliver(std::string_view bytes, bool may_wait)
{
    while (!WriteNow(bytes) && errno == EAGAIN) {
        if (!may_wait || process::StopSignalArrived() || !WaitUntilWritable()) {
            WriteWhenResumed(bytes);
            return;
        }
    }
}

// Async-signal-safe, like everything the handlers call.
bool TakeTerminal()
{
    if (GraphicsShown != 0) {
        return true;
    }
    if (!Foreground()) {
        return false;
    }
    if (EchoStopped == 0 && tcgetattr(TerminalFd, &UserModes) == 0) {
        termios quiet = UserModes;
        // No echo, and keys as typed, for the front panel (TerminalKeys).
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
        quiet.c_cc[VMIN] = 0;
        quiet.c_cc[VTIME] = 0;
        if (tcsetattr(TerminalFd, TCSANOW, &quiet) == 0) {
            EchoStopped = 1;
        }
    }
    std::string_view enter = EnterGraphicsSequence;
    WriteNow(enter);
    GraphicsShown = 1;
    Showings = Showings + 1;
    ResizePending = 1;
    return true;
}

// From a signal handler `may_wait` is false: the handler must end the
// program at once, however long the terminal keeps its output paused.
void GiveTerminalBack(bool may_wait)
{
    // Changing the terminal from the background raises SIGTTOU, which would
    // stop the program: held back while the modes are put right.
    const process::SignalsHeld held({SIGTTOU});
    const bool foreground = Foreground();
    if (GraphicsShown != 0) {
        // Pictures not yet shown are worthless now.
        tcflush(TerminalFd, TCOFLUSH);
        Deliver(LeaveGraphicsSequence, may_wait);
        GraphicsShown = 0;
    }
    if (EchoStopped != 0) {
        tcsetattr(TerminalFd, TCSANOW, &UserModes);
        EchoStopped = 0;
    }
    if (foreground) {
        // Keys typed at the picture are not meant for the shell.
        tcflush(TerminalFd, TCIFLUSH);
    }
}

// A handler runs with the fatal signals and every other handled signal
// held back.
struct sigaction ActionFor(void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int fatal : process::FatalSignals) {
        sigaddset(&action.sa_mask, fatal);
    }
    for (const Handled& blocked : HandledSignals) {
        sigaddset(&action.sa_mask, blocked.signal_number);
    }
    action.sa_flags = SA_RESTART;
    return action;
}

void Install(int signal_number, void (*handler)(int), Handled& slot)
{
    const struct sigaction action = ActionFor(handler);
    slot.signal_number = signal_number;
    slot.installed = sigaction(signal_number, nullptr, &slot.previous) == 0 &&
                     slot.previous.sa_handler == SIG_DFL &&
                     sigaction(signal_number, &action, nullptr) == 0;
}

// Delivers `signal_number` with its default action, from inside its handler.
void RaiseDefault(int signal_number)
{
    signal(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    raise(signal_number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void GiveBackOnFatalSignal(const void*)
{
    GiveTerminalBack(false);
}

extern "C" void SuspendOnSignal(int signal_number)
{
    const int saved_errno = errno;
    const bool was_shown = GraphicsShown != 0;
    GiveTerminalBack(false);
    RaiseDefault(signal_number); // stops here until SIGCONT
    const struct sigaction again = ActionFor(SuspendOnSignal);
    sigaction(signal_number, &again, nullptr);
    if (was_shown) {
        // Back in the foreground (fg): the picture again, drawn whole. In
        // the background (bg) the terminal stays the user's.
        TakeTerminal();
    }
    errno = saved_errno;
}

extern "C" void NoteResize(int)
{
    ResizePending = 1;
}

} // namespace

TerminalSession::TerminalSession(int fd) : fd_(fd)
{
    TerminalFd = fd;
    ResizePending = 1;
    undo_.Hold(GiveBackOnFatalSignal, nullptr);
    for (Handled& handled : HandledSignals) {
        const int number = handled.signal_number;
        Install(number, number == SIGTSTP ? SuspendOnSignal : NoteResize, handled);
    }
}

TerminalSession::~TerminalSession()
{
    GiveTerminalBack(true);
    for (const Handled& handled : HandledSignals) {
        if (handled.installed) {
            sigaction(handled.signal_number, &handled.previous, nullptr);
        }
    }
    undo_.Drop();
    TerminalFd = -1;
}

bool TerminalSession::Take()
{
    return TakeTerminal();
}

void TerminalSession::GiveBack()
{
    GiveTerminalBack(true);
}

bool TerminalSession::Shown() const
{
    return GraphicsShown != 0;
}

unsigned TerminalSession::Showing() const
{
    return static_cast<unsigned>(Showings);
}

void TerminalSession::Send(TerminalOutput& output, unsigned showing)
{
    const process::SignalsHeld suspend({SIGTSTP});
    if (GraphicsShown != 0 && static_cast<unsigned>(Showings) == showing) {
        output.Pump();
    } else {
        output.Discard();
    }
}

bool TerminalSession::TakeResize()
{
    if (ResizePending == 0) {
        return false;
    }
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

} // namespace host
