/*
 * Settles the colour depth in two stages: environment variables first, and only where they point
 * to tmux, a question put to the terminal itself. DetectColourDepth opens the terminal under a
 * descriptor of its own and passes it to Ask, then searches the collected bytes for tmux's name. A
 * failed open, a background job or silence all end at the 256-colour palette.
 */
#include "host/screens/terminal_query.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace host {

namespace {

// XTVERSION, then primary device attributes, which every terminal answers:
// once that answer is in, nothing more is coming.
constexpr std::string_view Queries = "\x1b[>0q\x1b[c";
constexpr std::string_view TmuxVersionAnswer = "\x1bP>|tmux ";
constexpr std::chrono::milliseconds AnswerTimeLimit{200};

bool NonEmpty(const char* value)
{
    return value != nullptr && *value != '\0';
}

// The attributes answer: ESC [ ? ... c.
bool AttributesAnswered(std::string_view answers)
{
    // The 'c' counts only after the introducer, so a 'c' inside a version answer that arrives
    // earlier does not end the wait.
    const size_t start = answers.find("\x1b[?");
    return start != std::string_view::npos && answers.find('c', start) != std::string_view::npos;
}

// Asks the terminal, which must be ours (the foreground job's), and reads
// its answers with echo and line editing off.
std::string Ask(int fd)
{
    termios modes{};
    // The foreground check comes first because changing modes from the background would raise
    // SIGTTOU and stop the program.
    if (tcgetpgrp(fd) != getpgrp() || tcgetattr(fd, &modes) != 0) {
        return {};
    }
    termios raw = modes;
    // The answers end in no newline, so line editing would hold them back, and echo would print
    // them on the screen.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    if (tcsetattr(fd, TCSANOW, &raw) != 0) {
        return {};
    }
    std::string answers;
    if (write(fd, Queries.data(), Queries.size()) == static_cast<ssize_t>(Queries.size())) {
        const auto limit = std::chrono::steady_clock::now() + AnswerTimeLimit;
        while (!AttributesAnswered(answers)) {
            // Recomputed each round, so the limit covers the whole exchange: after 150 ms of
            // trickling bytes, poll gets at most 50 more.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                limit - std::chrono::steady_clock::now());
            pollfd ready{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char buffer[256];
            const ssize_t count = read(fd, buffer, sizeof buffer);
            if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            answers.append(buffer, static_cast<size_t>(count));
        }
    }
    // Reached after a short write, a timeout or a read error alike, so the user's modes come back
    // however the asking ended.
    tcsetattr(fd, TCSANOW, &modes);
    return answers;
}

} // namespace

ColourHint ColourHintFor(const char* colorterm, const char* tmux, const char* term_program)
{
    if (ColourDepthFor(colorterm) == ColourDepth::TrueColour) {
        return ColourHint::TrueColour;
    }
    if (NonEmpty(tmux) || (term_program != nullptr && std::string_view(term_program) == "tmux")) {
        return ColourHint::AskTmux;
    }
    return ColourHint::Palette256;
}

bool AnswerNamesTmux(std::string_view answers)
{
    return answers.find(TmuxVersionAnswer) != std::string_view::npos;
}

ColourDepth DetectColourDepth(const char* tty_path)
{
    switch (
        ColourHintFor(std::getenv("COLORTERM"), std::getenv("TMUX"), std::getenv("TERM_PROGRAM"))) {
    case ColourHint::TrueColour:
        return ColourDepth::TrueColour;
    case ColourHint::Palette256:
        return ColourDepth::Palette256;
    case ColourHint::AskTmux:
        break;
    }
    const int fd = open(tty_path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return ColourDepth::Palette256;
    }
    const bool tmux = AnswerNamesTmux(Ask(fd));
    close(fd);
    return tmux ? ColourDepth::TrueColour : ColourDepth::Palette256;
}

} // namespace host
