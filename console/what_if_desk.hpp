// The console's what-if changes: the lines the front panel's editor hands
// on, made changes (an empty line clears them all) or said to be none, and
// what the X-ray shows of them. The changes are the console's, never the
// run's: they end when the run resumes.
#pragma once

#include "console/outlet.hpp"
#include "console/what_if_editor.hpp"
#include "xray/what_if.hpp"

#include <string>

namespace console {

class WhatIfDesk
{
  public:
    // Takes the lines handed on; a line that is no change is said through
    // the outlet's Note and on the X-ray's title, and changes nothing.
    // True when the X-ray shows something else since (the line being
    // typed included).
    bool TakeLines(WhatIfEditor& editor, Outlet& outlet);

    // The changes to draw the what-if picture under; none while there are
    // none.
    const xray::WhatIf* Shown() const { return what_if_.Empty() ? nullptr : &what_if_; }

    // What follows the X-ray's title: the line being typed, or why the
    // last line was no change.
    std::string Note(const WhatIfEditor& editor) const;

    void Clear();

  private:
    xray::WhatIf what_if_;
    std::string refused_;
};

} // namespace console
