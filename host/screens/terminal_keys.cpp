#include "host/screens/terminal_keys.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string_view>

namespace host {

namespace {

constexpr char Escape = '\x1b';
// The right arrow in the terminal's normal and application cursor modes.
constexpr std::string_view RightArrow = "\x1b[C";
constexpr std::string_view RightArrowApplication = "\x1bOC";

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

void TerminalKeys::Read(FrontPanel& panel)
{
    if (fd_ < 0) {
        return;
    }
    char bytes[64];
    for (ssize_t got = read(fd_, bytes, sizeof bytes); got > 0;
         got = read(fd_, bytes, sizeof bytes)) {
        for (ssize_t i = 0; i < got; ++i) {
            const char byte = bytes[i];
            if (!pending_.empty() || byte == Escape) {
                pending_ += byte;
                if (pending_ == RightArrow || pending_ == RightArrowApplication) {
                    panel.Press(PanelKey::Step);
                    pending_.clear();
                } else if (pending_.size() >= RightArrow.size()) {
                    pending_.clear(); // some other sequence
                }
            } else if (byte == ' ') {
                panel.Press(PanelKey::PauseResume);
            } else if (byte == '.') {
                panel.Press(PanelKey::Step);
            }
        }
    }
}

void TerminalKeys::Wait(int milliseconds) const
{
    if (fd_ < 0) {
        usleep(static_cast<useconds_t>(milliseconds) * 1000);
        return;
    }
    pollfd wanted{fd_, POLLIN, 0};
    poll(&wanted, 1, milliseconds);
}

} // namespace host
