/*
 * Sends buffered bytes through a descriptor it closes on destruction. Each Pump resumes at sent_,
 * so a partial write is continued, while a failed one is final and drops the rest.
 */
#include "host/screens/terminal_output.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace host {

TerminalOutput::TerminalOutput(int fd) : fd_(fd) {}

TerminalOutput::~TerminalOutput()
{
    close(fd_);
}

void TerminalOutput::Pump()
{
    if (failed_) {
        pending_.clear();
        sent_ = 0;
        return;
    }
    if (Idle()) {
        return;
    }
    ssize_t written = 0;
    do {
        written = write(fd_, pending_.data() + sent_, pending_.size() - sent_);
    } while (written < 0 && errno == EINTR);
    // EAGAIN means the terminal is full: the bytes stay for the next Pump.
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        failed_ = true;
        pending_.clear();
        sent_ = 0;
        return;
    }
    if (written > 0) {
        sent_ += static_cast<size_t>(written);
    }
    if (Idle()) {
        // Keeps the capacity: no allocation once frames reach full size.
        pending_.clear();
        sent_ = 0;
    }
}

} // namespace host
