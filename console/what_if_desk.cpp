/*
 * Turns the editor's entered lines into what-if changes and keeps the reason for a refusal, which
 * Note shows while no line is being typed.
 */
#include "console/what_if_desk.hpp"

#include <algorithm>
#include <cctype>

namespace console {

bool WhatIfDesk::TakeLines(WhatIfEditor& editor, Outlet& outlet)
{
    bool changed = editor.TakeChanged();
    while (std::optional<std::string> line = editor.TakeEntered()) {
        changed = true;
        // Each line drops the refusal before it: if a bad line and then a good one are waiting,
        // the title shows no error, though the outlet was still told of the first.
        refused_.clear();
        if (line->find_first_not_of(" \t") == std::string::npos) {
            what_if_.Clear();
            continue;
        }
        const xray::ParsedChange parsed = xray::ParseChange(*line);
        if (parsed.change) {
            what_if_.Add(*parsed.change);
        } else {
            refused_ = "NO CHANGE: " + parsed.error;
            // In the X-ray's own capitals.
            std::transform(refused_.begin(), refused_.end(), refused_.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            outlet.Note("what if: " + parsed.error);
        }
    }
    return changed;
}

std::string WhatIfDesk::Note(const WhatIfEditor& editor) const
{
    if (editor.Editing()) {
        return "WHAT IF? " + editor.Text() + "_";
    }
    return refused_;
}

void WhatIfDesk::Clear()
{
    what_if_.Clear();
    refused_.clear();
}

} // namespace console
