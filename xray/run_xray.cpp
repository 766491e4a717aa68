/*
 * Keeps one run's timeline and passes it to the free Compose, marking the picture first so that
 * its own column is there to be drawn. Probe splits the points: those in the timeline's panel read
 * a mark, the others go to the free Probe.
 */
#include "xray/run_xray.hpp"

#include "xray/xray_composer.hpp"
#include "xray/xray_probe.hpp"

namespace xray {

void RunXray::Mark(const emulator::AdapterView& view)
{
    timeline_.Add(view);
}

void RunXray::Compose(const emulator::AdapterView& view, const std::vector<std::string>& probe,
                      emulator::Frame& out, std::string_view note, const Choices& choices)
{
    if (view.held == nullptr) {
        // A picture held half drawn is not yet one of the run's.
        Mark(view);
    }
    xray::Compose(view, probe, timeline_, out, note, choices);
}

std::vector<std::string> RunXray::Probe(const emulator::AdapterView& view, Point point) const
{
    if (TimelinePanel.Contains(point.x, point.y)) {
        const PictureMark* mark =
            MarkAt(timeline_, view.picture.number, TimelinePanel, point.x - TimelinePanel.x);
        return mark != nullptr ? MarkLines(*mark) : std::vector<std::string>{};
    }
    // The qualifier is needed: a bare Probe would find this member.
    return xray::Probe(view, point.x, point.y);
}

} // namespace xray
