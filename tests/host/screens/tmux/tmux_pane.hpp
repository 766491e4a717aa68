// A shell in a detached tmux pane of a fixed size, on a server of its own:
// tests type into it and read back what it shows.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace terminal_test {

class TmuxPane
{
  public:
    // A plain shell with the prompt "$ " in a UTF-8 locale; COLORTERM=truecolor
    // when asked, and `environment` ("NAME=value ...", expanded by the shell tmux
    // starts, where TMUX is set) added.
    TmuxPane(unsigned columns, unsigned rows, bool truecolour, const std::string& environment = "");
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Types `line` and Enter.
    void Type(const std::string& line);
    // Sends one key, e.g. "C-c".
    void Key(const std::string& key);
    void Resize(unsigned columns, unsigned rows);

    // Everything the pane is sent from now on, into the file at `path`.
    void RecordOutput(const std::string& path);

    // capture-pane -e -p: the text with its colours.
    std::string Capture();
    // A format of the pane, e.g. "#{alternate_on}".
    std::string Query(const std::string& format);
    // The process ids of the shell's children, e.g. a program it runs.
    std::string ShellChildren();

    // Polls `done` until it holds or `limit` passes.
    static bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  private:
    std::string Tmux(const std::string& arguments);

    std::string socket_;
};

} // namespace terminal_test
