// What the page's JavaScript calls.
#include "runs/programs.hpp"
#include "web/page_arguments.hpp"
#include "web/page_bench.hpp"
#include "web/page_machine.hpp"
#include "web/page_outlet.hpp"

namespace {
// What the page does after the last step (web::step).
double outcome = web::step::Ended;
} // namespace

extern "C" {

// The programs the page offers, one start button each: how many, and the
// name of each from 0 on (empty past the last).
int ProgramCount()
{
    return static_cast<int>(runs::Programs.size());
}
const char* ProgramName(int index)
{
    // The registry's names are literals, each followed by a NUL.
    const std::optional<runs::Program> program = web::ProgramAt(index);
    return program ? runs::NameOf(*program).data() : "";
}

// Starts program `demo` (as ProgramName numbers them): 0, or -1 for no such
// program. `virtual_clock` runs it as fast as the machine goes;
// `time_of_day`, in centiseconds since midnight, fixes the time the program
// reads (negative: the browser's); `xray` starts it with the X-ray on. The
// page's loop then steps it (StepDemo) until it ends.
int StartDemo(int demo, int virtual_clock, int time_of_day, int xray)
{
    const std::optional<runs::Program> program = web::ProgramAt(demo);
    if (!program) {
        return -1;
    }
    web::PageRun run;
    run.program = runs::EntryOf(*program);
    run.virtual_clock = virtual_clock != 0;
    run.xray = xray != 0;
    if (time_of_day >= 0) {
        run.time_of_day = web::TimeOfDayAt(time_of_day);
    }
    web::StartRun(run);
    return 0;
}

// Runs the demo on until the page must have the thread back. What the page
// does next is StepOutcome's (web::step): a switch between the program's
// stack and the page's unwinds this call, so it returns nothing itself.
void StepDemo()
{
    outcome = web::StepRun();
}
double StepOutcome()
{
    return outcome;
}

// The demo's exit code, once StepOutcome says it has ended.
int DemoStatus()
{
    return web::RunStatus();
}

// A front panel key from the page, numbered as console::PanelKey: 0 X-ray,
// 1 pause/resume, 2 step, 3 step back, 4 save the state, 5 a scan line on,
// 6 a store on, 7 the what-if line, 8 the frame diagram.
void PagePress(int key)
{
    console::FrontPanel* panel = web::CurrentPanel();
    if (panel != nullptr && key >= 0 && key <= static_cast<int>(console::PanelKey::FrameDiagram)) {
        panel->Press(static_cast<console::PanelKey>(key));
    }
}

// The front panel's state, which the page shows and keeps no copy of: bit
// 0 the X-ray shown, bit 1 paused, bit 2 the frame diagram on; 0 between
// runs.
int PagePanel()
{
    constexpr int XrayShown = 1;
    constexpr int Paused = 2;
    constexpr int FrameDiagram = 4;
    const console::FrontPanel* panel = web::CurrentPanel();
    if (panel == nullptr) {
        return 0;
    }
    return (panel->XrayOn() ? XrayShown : 0) | (panel->Paused() ? Paused : 0) |
           (panel->FrameDiagramOn() ? FrameDiagram : 0);
}

// A what-if change from the page's form, as typed (README: the X-ray), for
// the picture the run is held at; an empty line clears every change. 1
// when the panel took it, 0 when the run is not paused (the changes are
// the held picture's only).
int PageWhatIf(const char* text)
{
    console::FrontPanel* panel = web::CurrentPanel();
    if (panel == nullptr || text == nullptr || !panel->Paused()) {
        return 0;
    }
    panel->WhatIf().Enter(text);
    return 1;
}

// The page's "stop at" form: the run under way holds where `text`
// (store:OFFSET, port:PORT[INDEX], line:N, ...) is next met. 1 when armed;
// 0, the status saying why, for a text that names no condition.
int PageStopAt(const char* text)
{
    return text != nullptr && web::StopRunAt(text) ? 1 : 0;
}

// A click (not a drag) on the X-ray at (x, y) in its pixels: "stop at the
// next store here".
void PageClick(int x, int y)
{
    console::FrontPanel* panel = web::CurrentPanel();
    if (panel != nullptr && x >= 0 && y >= 0) {
        panel->Click(presentation::Point{static_cast<unsigned>(x), static_cast<unsigned>(y)});
    }
}

// The pointer over the X-ray at (x, y) in its pixels; negative: gone from it.
void PagePoint(int x, int y)
{
    console::FrontPanel* panel = web::CurrentPanel();
    if (panel == nullptr) {
        return;
    }
    if (x < 0 || y < 0) {
        panel->MovePointer(std::nullopt);
    } else {
        panel->MovePointer(presentation::Point{static_cast<unsigned>(x), static_cast<unsigned>(y)});
    }
}

// The mean time of a plasma frame on the virtual clock, in milliseconds.
double MeasurePlasmaFrame(int frames)
{
    return web::MeasurePlasmaFrameTime(frames > 0 ? static_cast<unsigned>(frames) : 1u);
}
}
