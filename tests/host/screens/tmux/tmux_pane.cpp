/*
 * Drives a shell in a tmux server of its own, turning each call into one or more tmux command
 * lines. The constructor starts the shell and waits for its prompt; later calls reach the same
 * pane through the socket name, and the destructor ends the server.
 */
#include "tests/host/screens/tmux/tmux_pane.hpp"

#include "tests/support/command_output.hpp"
#include "tests/support/wait.hpp"

#include <unistd.h>

namespace terminal_test {

namespace {

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // A quote closes the word, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

TmuxPane::TmuxPane(unsigned columns, unsigned rows, bool truecolour, const std::string& environment)
{
    static unsigned panes = 0;
    socket_ = "vga-terminal-" + std::to_string(getpid()) + "-" + std::to_string(panes++);
    // $TERM stays unexpanded until the pane's own shell reads it, so tmux's value survives env -i.
    const std::string shell =
        std::string("env -i PATH=/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 TERM=\"$TERM\" ") +
        (truecolour ? "COLORTERM=truecolor " : "") + environment + " " +
        "PS1='$ ' bash --norc --noprofile";
    Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
         Quoted(shell));
    // The shell is ready once its prompt shows.
    WaitUntil([&] { return Capture().find('$') != std::string::npos; }, std::chrono::seconds(5));
}

TmuxPane::~TmuxPane()
{
    Tmux("kill-server");
}

void TmuxPane::Type(const std::string& line)
{
    // With -l a line such as "Enter" is typed as letters, so the real Enter needs its own call.
    Tmux("send-keys -l " + Quoted(line));
    Tmux("send-keys Enter");
}

void TmuxPane::Key(const std::string& key)
{
    Tmux("send-keys " + key);
}

void TmuxPane::Resize(unsigned columns, unsigned rows)
{
    Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void TmuxPane::RecordOutput(const std::string& path)
{
    // Quoted twice: the path for the shell that runs cat, the whole for the one that runs tmux.
    Tmux("pipe-pane " + Quoted("cat > " + Quoted(path)));
}

std::string TmuxPane::Capture()
{
    // -e keeps the colour sequences, -N the trailing spaces.
    return Tmux("capture-pane -e -p -N");
}

std::string TmuxPane::Query(const std::string& format)
{
    std::string answer = Tmux("display-message -p " + Quoted(format));
    while (!answer.empty() && answer.back() == '\n') {
        answer.pop_back();
    }
    return answer;
}

std::string TmuxPane::ShellChildren()
{
    return testing_support::CommandOutput("pgrep -P " + Query("#{pane_pid}"));
}

bool TmuxPane::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return testing_support::WaitUntil(done, limit, std::chrono::milliseconds(50));
}

std::string TmuxPane::Tmux(const std::string& arguments)
{
    return testing_support::CommandOutput("tmux -L " + socket_ + " -f /dev/null " + arguments +
                                          " 2>/dev/null");
}

} // namespace terminal_test
