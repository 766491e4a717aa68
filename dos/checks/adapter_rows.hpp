// The adapter's behaviours as a table of named rows, each a sequence of port
// accesses and video memory stores from a fresh mode 13h, with what the VGA
// documents it then holds: port read-backs, bytes of each plane, pixels and
// their colours, and what the scan-out fetched for a row of the picture. The host test runs the
// rows on the emulated PC; ADAPTER.COM runs them on a DOS machine and writes what it observed,
// which the DOS test compares with the emulated PC row by row. Plain constant data and a template:
// it builds for DOS and for the host alike.
#pragma once

#include "display/pc.hpp"

#include <stdint.h>

namespace checks {

enum class Op : uint8_t
{
    End,
    Out,          // `value` to `port`
    OutIndexed,   // `index` to `port`, then `value` to `port` + 1
    OutPair,      // `index`, then `value`, both to `port` (the attribute controller)
    Store,        // `value` at window offset `port`
    Read,         // `port` read, the value not kept (status reads)
    Expect,       // `port` read: observed, documented as `value`
    ExpectIndexed // `index` to `port`, then `port` + 1 read: observed, documented as `value`
};

struct Step
{
    Op op;
    uint16_t port;
    uint8_t index;
    uint8_t value;
};

enum class Look : uint8_t
{
    None,
    Plane, // byte `at` of plane `which`
    Pixel, // the value of pixel (`at`, `y`) after the palette: its DAC entry
    Level, // component `which` (red, green, blue) of pixel (`at`, `y`)'s colour, 0 to 63
    Fetch  // byte `which` (a RowFact) of what the scan-out did for picture row `y`
};

// What the scan-out did for one row of the picture, a byte at a time: the
// plane address it fetched first, its first scan line, its height in scan
// lines, and the start address and line compare as they stood.
enum class RowFact : uint8_t
{
    AddressLow,
    AddressHigh,
    ScanLineLow,
    ScanLineHigh,
    Height,
    StartLow,
    StartHigh,
    LineCompareLow,
    LineCompareHigh
};

struct Probe
{
    Look look;
    uint8_t which;
    uint16_t at;
    uint16_t y;
    uint8_t value; // as documented
};

// How a row starts, after the BIOS has set mode 13h.
enum class Start : uint8_t
{
    Chained, // mode 13h as set
    Planar,  // chain 4 and odd/even off, write mode 0, offsets 0 to 15 cleared,
             // the latches loaded from a cleared byte
    Planar16 // planar, and the picture 16 colours: one bit a plane a pixel
};

constexpr unsigned MaxSteps = 24;
constexpr unsigned MaxProbes = 8;
constexpr uint16_t ClearedBytes = 16;

struct Row
{
    const char* name;
    Start start;
    Step steps[MaxSteps];
    Probe probes[MaxProbes];
    // Where the DOS emulator's VGA departs from the documented behaviour: why.
    const char* dosbox_differs;
};

extern const Row AdapterRows[];
extern const unsigned AdapterRowCount;

// Written by ADAPTER.COM: every row's observations, one byte each, in order.
constexpr const char* AdapterRowsFile = "ADAPTER.BIN";

// A row observes the value of each Expect and ExpectIndexed step, then each
// probe, in order.
unsigned ObservationCount(const Row& row);
// Whether observation `n` of `row` can be made on a DOS machine too: all but
// the picture's.
bool SeenOnDos(const Row& row, unsigned n);
// What the documentation says observation `n` of `row` is.
uint8_t Documented(const Row& row, unsigned n);

namespace rows_detail {
// Sets mode 13h through the BIOS, then disables interrupts for the row's
// accesses and makes the start the row asks for.
void EnterStart(Start start);
uint8_t RunStep(const Step& step);
bool Observes(const Step& step);
} // namespace rows_detail

// Runs `row` through the seam and writes its observations to `out`; returns
// the end of what it wrote. `machine` reads what the seam cannot:
// LoadLatchesFromClearedByte(), PlaneByte(plane, address), Pixel(x, y),
// Level(x, y, component) and Fetched(row, fact).
template <class Machine> uint8_t* RunRow(const Row& row, Machine& machine, uint8_t* out)
{
    rows_detail::EnterStart(row.start);
    if (row.start != Start::Chained) {
        machine.LoadLatchesFromClearedByte();
    }
    for (const Step& step : row.steps) {
        if (step.op == Op::End) {
            break;
        }
        const uint8_t value = rows_detail::RunStep(step);
        if (rows_detail::Observes(step)) {
            *out++ = value;
        }
    }
    pc::EnableInterrupts();
    for (const Probe& probe : row.probes) {
        switch (probe.look) {
        case Look::None:
            break;
        case Look::Plane:
            *out++ = machine.PlaneByte(probe.which, probe.at);
            break;
        case Look::Pixel:
            *out++ = machine.Pixel(probe.at, probe.y);
            break;
        case Look::Level:
            *out++ = machine.Level(probe.at, probe.y, probe.which);
            break;
        case Look::Fetch:
            *out++ = machine.Fetched(probe.y, static_cast<RowFact>(probe.which));
            break;
        }
    }
    return out;
}

} // namespace checks
