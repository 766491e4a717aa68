// Bytes on their way to the terminal, through a descriptor of our own that
// never blocks: what the terminal cannot take yet waits here, so the
// emulated clock never waits on the terminal.
#pragma once

#include <string>

namespace host {

class TerminalOutput
{
  public:
    // Takes ownership of `fd`, which must be non-blocking.
    explicit TerminalOutput(int fd);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // Where the next bytes go; append only while Idle().
    std::string& Buffer() { return pending_; }

    // Nothing waits to be written.
    bool Idle() const { return sent_ == pending_.size(); }

    // The descriptor written to, for a wait until the terminal takes more.
    int Descriptor() const { return fd_; }

    // A write failed: the terminal is gone, nothing more is written.
    bool Failed() const { return failed_; }

    // Writes what the terminal takes now, in one write.
    void Pump();

    // Forgets what waits, e.g. a picture the user no longer sees. The terminal may hold
    // half a sequence then: the next one starts with an escape, which ends it.
    void Discard()
    {
        pending_.clear();
        sent_ = 0;
    }

  private:
    int fd_;
    std::string pending_;
    size_t sent_ = 0;
    bool failed_ = false;
};

} // namespace host
