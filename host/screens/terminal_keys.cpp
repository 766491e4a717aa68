#include "host/screens/terminal_keys.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string_view>

namespace host {

namespace {

constexpr char Escape = '\x1b';
// The right arrow is ESC [ C, or ESC O C in application cursor mode.
constexpr char ControlSequenceIntroducer = '[';
constexpr char SingleShiftThree = 'O';
constexpr char RightArrowFinal = 'C';

// A control sequence's parameters and intermediates come before its final
// byte, which lies in '@' to '~'.
bool IsFinalByte(char byte)
{
    return byte >= '@' && byte <= '~';
}

} // namespace

TerminalKeys::TerminalKeys() : fd_(open("/dev/tty", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{
}

TerminalKeys::~TerminalKeys()
{
    if (fd_ >= 0) {
        close(fd_);
    }
}

void TerminalKeys::Read(console::FrontPanel& panel)
{
    if (fd_ < 0) {
        return;
    }
    char bytes[64];
    for (ssize_t got = read(fd_, bytes, sizeof bytes); got > 0;
         got = read(fd_, bytes, sizeof bytes)) {
        for (ssize_t i = 0; i < got; ++i) {
            reader_.Take(bytes[i], panel);
        }
    }
}

void PanelKeyReader::Take(char byte, console::FrontPanel& panel)
{
    switch (sequence_) {
    case Sequence::Escape:
        if (byte == ControlSequenceIntroducer) {
            sequence_ = Sequence::ControlSequence;
            parameters_ = false;
            return;
        }
        if (byte == SingleShiftThree) {
            sequence_ = Sequence::SingleShift;
            return;
        }
        break; // a lone Escape: this byte is a key of its own
    case Sequence::ControlSequence:
        if (IsFinalByte(byte)) {
            if (byte == RightArrowFinal && !parameters_) {
                panel.Press(console::PanelKey::Step);
            }
            sequence_ = Sequence::None;
            return;
        }
        if (byte != Escape) {
            parameters_ = true;
            return;
        }
        break; // cut short by another Escape
    case Sequence::SingleShift:
        sequence_ = Sequence::None;
        if (byte == RightArrowFinal) {
            panel.Press(console::PanelKey::Step);
        }
        return;
    case Sequence::None:
        break;
    }
    sequence_ = Sequence::None;
    if (byte == Escape) {
        sequence_ = Sequence::Escape;
    } else if (byte == ' ') {
        panel.Press(console::PanelKey::PauseResume);
    } else if (byte == '.') {
        panel.Press(console::PanelKey::Step);
    }
}

void TerminalKeys::Wait(int milliseconds, int output) const
{
    pollfd wanted[2] = {{fd_, POLLIN, 0}, {output, POLLOUT, 0}};
    if (fd_ < 0 && output < 0) {
        usleep(static_cast<useconds_t>(milliseconds) * 1000);
        return;
    }
    poll(wanted, 2, milliseconds);
}

} // namespace host
