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

// The panel after `typed`, starting paused: how many pictures it lets
// through before it holds, and whether it is paused.
struct Outcome
{
    unsigned steps = 0;
    bool paused = false;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << outcome.steps << " steps, " << (outcome.paused ? "paused" : "running");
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
    while (panel.Paused() && !panel.HoldsPicture()) {
        panel.GoOn();
        ++outcome.steps;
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
        {"right arrow", "\x1b[C", {1, true}},
        {"right arrow, application mode", "\x1bOC", {1, true}},
        {"full stop", ".", {1, true}},
        {"five arrows in one burst: five steps", "\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C", {5, true}},
        {"Space resumes", " ", {0, false}},
        {"a lone Escape, then Space: Space", "\x1b ", {0, false}},
        {"a lone Escape, then a full stop: a step", "\x1b.", {1, true}},
        {"two Escapes, then the arrow", "\x1b\x1b[C", {1, true}},
        {"Ctrl+right arrow is no step", "\x1b[1;5C", {0, true}},
        {"left arrow, then Space", "\x1b[D ", {0, false}},
        {"a function key, then the arrow", "\x1b[15~\x1b[C", {1, true}},
        {"other keys do nothing", "aq\r\n", {0, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfterTyping(c.typed), c.outcome) << c.what;
    }
}

} // namespace
} // namespace host
