#include "host/screens/terminal_keys.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <optional>
#include <string_view>

namespace host {

namespace {

constexpr char Escape = '\x1b';
// The arrows are ESC [ C (right), ESC [ D (left) and ESC [ B (down), or with ESC O in
// application cursor mode.
constexpr char ControlSequenceIntroducer = '[';
constexpr char SingleShiftThree = 'O';
constexpr char RightArrowFinal = 'C';
constexpr char LeftArrowFinal = 'D';
constexpr char DownArrowFinal = 'B';

// The panel's key for an arrow's final byte, if it is one of the three.
std::optional<console::PanelKey> ArrowKey(char final_byte)
{
    if (final_byte == RightArrowFinal) {
        return console::PanelKey::Step;
    }
    if (final_byte == LeftArrowFinal) {
        return console::PanelKey::StepBack;
    }
    if (final_byte == DownArrowFinal) {
        return console::PanelKey::StepLine;
    }
    return std::nullopt;
}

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
            if (const auto key = ArrowKey(byte); key && !parameters_) {
                panel.Press(*key);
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
        if (const auto key = ArrowKey(byte)) {
            panel.Press(*key);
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
    } else if (byte == ',') {
        panel.Press(console::PanelKey::StepBack);
    } else if (byte == 'l' || byte == 'L') {
        panel.Press(console::PanelKey::StepLine);
    } else if (byte == 'w' || byte == 'W') {
        panel.Press(console::PanelKey::StepStore);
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
