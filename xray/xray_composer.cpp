#include "xray/xray_composer.hpp"

#include "xray/frame_diagram.hpp"
#include "xray/run_timeline.hpp"
#include "xray/source_strip.hpp"
#include "xray/what_if_panel.hpp"
#include "xray/xray_canvas.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_panels.hpp"
#include "xray/xray_words.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace xray {

namespace {

using emulator::AdapterView;
using emulator::Frame;

constexpr double PicosecondsPerSecond = 1e12;

// "PICTURE 123   1.7566 S": the picture's number and the emulated time
// since the program started, how it was taken when not by the beam, and
// the time of day the program read, as `record --time-of-day` takes it.
std::string Title(const Frame& picture)
{
    const char* how = picture.handed_on == Frame::HandedOn::AtModeSet ? "   AT MODE SET"
                      : picture.fetched_at_once                       ? "   SETTLED"
                                                                      : "";
    std::string title =
        Format("PICTURE %llu   %.4f S%s", static_cast<unsigned long long>(picture.number),
               static_cast<double>(picture.time) / PicosecondsPerSecond, how);
    if (const std::optional<pc::TimeOfDay>& read = picture.time_of_day) {
        title += Format("   TIME OF DAY %02u:%02u:%02u.%02u", read->hour, read->minute,
                        read->second, read->hundredths);
    }
    return title;
}

// How the rows of this picture were fetched, and so what the dots mean.
const char* FetchLegend(const Frame& picture)
{
    if (picture.handed_on == Frame::HandedOn::AtModeSet) {
        return "MODE SET: HANDED ON BEFORE A BIOS MODE SET, EVERY ROW AT ONCE. NO RETRACE ENDED "
               "THIS FRAME: NO BEAM.";
    }
    if (picture.fetched_at_once) {
        return "SETTLED: VIDEO MEMORY AS IT STANDS WHEN THE RETRACE BEGINS, EVERY ROW AT ONCE: "
               "EVERY STORE SHOWS.";
    }
    return "EACH ROW FETCHED AS THE BEAM REACHES IT: A STORE TO A ROW ALREADY FETCHED WAITS FOR "
           "THE NEXT PICTURE.";
}

std::vector<std::string> Legend(const Frame& picture)
{
    return {
        "STRIP: ONE FRAME, TIME ACROSS, SCAN LINE DOWN. GREEN: THE BEAM. GREY BANDS: VERTICAL "
        "RETRACE.",
        "WHITE DOT: A STORE THIS PICTURE SHOWS. RED DOT: ONE ONLY THE NEXT PICTURE SHOWS.",
        "BAND UNDER THE STRIP: STORES PAST THE PICTURE, TIME ACROSS, ADDRESS PAST ITS END DOWN.",
        "PALETTE AND WRITTEN: WHITE EDGES AND BYTES SHOWN ARE WRITTEN SINCE THE LAST PICTURE; "
        "HATCHED ARE NOT.",
        FetchLegend(picture),
    };
}

// Held: where, and why, first; the legend's lines for the strip after it.
std::vector<std::string> HeldLegend(const AdapterView& view)
{
    const emulator::HeldMoment& held = *view.held;
    const double into_frame_ms =
        static_cast<double>(held.time - FrameBegan(view)) / PicosecondsPerSecond * 1000.0;
    std::vector<std::string> lines = Legend(view.picture);
    lines.pop_back();
    // Short enough to end before the registers' column.
    lines.insert(lines.begin(), Format("HELD: %s, SCAN LINE %u, %.3f MS INTO THE FRAME",
                                       held.cause.c_str(), held.scan_line, into_frame_ms));
    return lines;
}

// The title runs on over the strip where it is long: the strip's label
// keeps to the strip's right end, and gives way to a title that reaches
// it (with a note after it).
constexpr std::string_view StripLabel = "BEAM AND STORES, ONE FRAME";

// The changes a what-if picture is drawn under, or none.
const WhatIf* WhatIfShown(const Choices& choices)
{
    return choices.what_if != nullptr && !choices.what_if->Empty() ? choices.what_if : nullptr;
}

void DrawLabels(const AdapterView& view, std::string_view note, Canvas& canvas,
                const WhatIf* what_if)
{
    std::string title = Title(view.picture);
    if (what_if != nullptr) {
        // Up to the palette's column, the note's room kept; at the least
        // room to say how many changes there are.
        constexpr size_t Least = 16;
        const size_t room = (PalettePanel.x - PicturePanel.x) / CharacterWidth - 1;
        const size_t used = title.size() + 3 + (note.empty() ? 0 : note.size() + 3);
        title.append("   ").append(what_if->Title(room > used + Least ? room - used : Least));
    }
    if (!note.empty()) {
        title.append("   ").append(note);
    }
    canvas.Text(PicturePanel.x, PicturePanel.y - LabelAbove, title);
    const unsigned label_x =
        BeamPanel.Right() - static_cast<unsigned>(StripLabel.size()) * CharacterWidth;
    if (what_if == nullptr && PicturePanel.x + (title.size() + 1) * CharacterWidth <= label_x) {
        canvas.Text(label_x, BeamPanel.y - LabelAbove, StripLabel);
    }
    canvas.Text(PalettePanel.x, PalettePanel.y - LabelAbove, "PALETTE");
}

void DrawTextArea(const std::vector<std::string>& lines, Canvas& canvas)
{
    unsigned y = TextArea.y;
    for (const std::string& line : lines) {
        canvas.Text(TextArea.x, y, line);
        y += CharacterHeight;
    }
}

void DrawAll(const AdapterView& view, const std::vector<std::string>& probe, std::string_view note,
             Canvas& canvas, const Choices& choices = {});

// Beside the timeline, in the registers' column below them: what its
// columns say.
constexpr std::array<const char*, 5> TimelineLegend{
    "TIMELINE: A COLUMN", "A PICTURE, TIME FROM", "THE RETRACE DOWN.",
    "GREY: THE STORES. RED:", "THE TEAR. BASE: COUNT."};

void DrawRunTimeline(const AdapterView& view, const RunTimeline& timeline, Canvas& canvas)
{
    DrawTimeline(timeline, view.picture.number, TimelinePanel,
                 [&](const Rect& rect, emulator::Rgb colour) { canvas.Fill(rect, colour); });
    if (view.held != nullptr) {
        return; // the hidden state's place
    }
    unsigned y = TimelinePanel.y;
    for (const char* line : TimelineLegend) {
        canvas.Text(RegistersArea.x, y, line);
        y += CharacterHeight;
    }
}

} // namespace

void Compose(const AdapterView& view, emulator::Frame& out)
{
    Compose(view, {}, out);
}

void Compose(const AdapterView& view, const std::vector<std::string>& probe, emulator::Frame& out)
{
    Canvas canvas(view, out);
    DrawAll(view, probe, {}, canvas);
}

void Compose(const AdapterView& view, const std::vector<std::string>& probe,
             const RunTimeline& timeline, emulator::Frame& out, std::string_view note,
             const Choices& choices)
{
    Canvas canvas(view, out);
    DrawAll(view, probe, note, canvas, choices);
    DrawRunTimeline(view, timeline, canvas);
}

std::vector<std::string> Lettering(const AdapterView& view, const std::vector<std::string>& probe,
                                   const RunTimeline& timeline)
{
    std::vector<std::string> lettering;
    emulator::Frame scratch;
    Canvas canvas(view, scratch);
    canvas.KeepLettering(lettering);
    DrawAll(view, probe, {}, canvas);
    DrawRunTimeline(view, timeline, canvas);
    // What only a switch or a hold draws, drawn here as held at the picture.
    const emulator::HeldMoment moment{view.picture.time, 0, {}};
    emulator::AdapterView held = view;
    held.held = view.held != nullptr ? view.held : &moment;
    DrawFrameDiagram(held, canvas);
    DrawHiddenState(held, canvas);
    return lettering;
}

namespace {

void DrawAll(const AdapterView& view, const std::vector<std::string>& probe, std::string_view note,
             Canvas& canvas, const Choices& choices)
{
    const WhatIf* what_if = WhatIfShown(choices);
    DrawPicture(view, canvas);
    if (what_if != nullptr) {
        DrawWhatIf(view, *what_if, canvas);
    } else {
        DrawBeamStrip(view, canvas);
    }
    DrawPalette(view, canvas);
    DrawPlanes(view, canvas);
    if (choices.frame_diagram) {
        DrawFrameDiagram(view, canvas);
    }
    DrawRegisters(view, canvas);
    if (view.held != nullptr) {
        DrawHiddenState(view, canvas);
    }
    DrawLabels(view, note, canvas, what_if);
    DrawTextArea(!probe.empty()         ? probe
                 : view.held != nullptr ? HeldLegend(view)
                                        : Legend(view.picture),
                 canvas);
    if (view.held != nullptr && probe.empty()) {
        // After the hold's cause, in place of what the strip's dots meant
        // unheld: the key of the functions' colours.
        const unsigned key_y = TextArea.y + CharacterHeight;
        canvas.Fill({TextArea.x, key_y, TextArea.width, 2 * CharacterHeight}, Background);
        DrawFunctionKey(view, TextArea.x, key_y, canvas);
    }
}

} // namespace

} // namespace xray
