// The terminal's keys, byte by byte as reads may split them: what each
// typed sequence presses on the front panel of a paused run.
#include "host/screens/terminal_keys.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace host {
namespace {

using console::FrontPanel;

// The panel after `typed`, starting paused: the moves it asks for in order
// ('>' a picture on, '<' one back), and whether it is paused.
struct Outcome
{
    std::string moves;
    bool paused = false;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << '"' << outcome.moves << "\", " << (outcome.paused ? "paused" : "running");
}

Outcome AfterTyping(const std::string& typed)
{
    FrontPanel panel;
    panel.Press(console::PanelKey::PauseResume);
    PanelKeyReader reader;
    for (const char byte : typed) {
        reader.Take(byte, panel);
    }
    Outcome outcome;
    outcome.paused = panel.Paused();
    while (const auto move = panel.TakeMove()) {
        outcome.moves += *move == console::PanelMove::Forward ? '>' : '<';
    }
    return outcome;
}

TEST(PanelKeyReader, TypedSequencesPressWhatTheyName)
{
    struct Case
    {
        const char* what;
        std::string typed;
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"right arrow", "\x1b[C", {">", true}},
        {"right arrow, application mode", "\x1bOC", {">", true}},
        {"full stop", ".", {">", true}},
        {"five arrows in one burst: five steps", "\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C", {">>>>>", true}},
        {"left arrow, comma, application mode: back in order",
         "\x1b[D,\x1b[C\x1bOD",
         {"<<><", true}},
        {"Space resumes", " ", {"", false}},
        {"a lone Escape, then Space: Space", "\x1b ", {"", false}},
        {"a lone Escape, then a full stop: a step", "\x1b.", {">", true}},
        {"two Escapes, then the arrow", "\x1b\x1b[C", {">", true}},
        {"Ctrl+right and Ctrl+left arrows are no steps", "\x1b[1;5C\x1b[1;5D", {"", true}},
        {"left arrow, then Space: no moves left", "\x1b[D ", {"", false}},
        {"a function key, then the arrow", "\x1b[15~\x1b[C", {">", true}},
        {"other keys do nothing", "aq\r\n", {"", true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfterTyping(c.typed), c.outcome) << c.what;
    }
}

} // namespace
} // namespace host
