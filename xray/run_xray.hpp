// The X-rays of one run, picture after picture, its timeline growing as
// they come: what the console, record and the page's scrubber compose, so
// that each shows the same X-ray of the same picture.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "presentation/geometry.hpp"
#include "xray/xray_composer.hpp"
#include "xray/run_timeline.hpp"

#include <string>
#include <vector>

namespace xray {

using presentation::Point;
using presentation::Rect;
using presentation::Size;

class RunXray
{
  public:
    // The picture's mark on the timeline, for a graphics picture not
    // composed; a picture marked before adds nothing.
    void Mark(const emulator::AdapterView& view);

    // The X-ray of `view`'s picture, marked first; `probe` (none: the
    // legend) in its text area, and `note` after its title.
    void Compose(const emulator::AdapterView& view, const std::vector<std::string>& probe,
                 emulator::Frame& out, std::string_view note = {}, const Choices& choices = {});

    // What the probe says of the X-ray point `point` of `view`'s picture,
    // the timeline's marks among what it reads.
    std::vector<std::string> Probe(const emulator::AdapterView& view, Point point) const;

    const RunTimeline& Timeline() const { return timeline_; }

  private:
    RunTimeline timeline_;
};

} // namespace xray
