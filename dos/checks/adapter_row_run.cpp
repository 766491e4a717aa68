// Running a behaviour row through the seam, and what its observations are.
#include "dos/checks/adapter_row_builders.hpp"
#include "dos/checks/adapter_rows.hpp"

namespace checks {

using namespace row_builders;

namespace rows_detail {

// Returns with interrupts still disabled, whichever start is chosen. A chained start is mode 13h
// just as the BIOS leaves it.
void EnterStart(Start start)
{
    pc::BiosSetVideoMode(vga::Mode13h);
    pc::DisableInterrupts();
    if (start == Start::Chained) {
        return;
    }
    RunStep(Seq(vga::sequencer::MemoryMode, vga::sequencer::OddEvenDisable | ExtendedMemory));
    RunStep(Gc(Mode, 0x00));
    // The BIOS leaves all four planes enabled and chain 4 is now off, so each byte store clears
    // its offset in every plane.
    for (uint16_t offset = 0; offset < ClearedBytes; ++offset) {
        pc::StoreVideoByte(offset, 0);
    }
    if (start == Start::Planar16) {
        RunStep(Crtc(vga::crtc::UnderlineLocation, 0x00));
        RunStep(Crtc(vga::crtc::ModeControl, ByteAddressing));
        // Port 3C0h takes index and value in turn; without this read the index could be taken as a
        // value.
        RunStep(ResetFlipFlop());
        RunStep(Attr(PaletteSource | ModeControl, Graphics16));
    }
}

// Returns the byte read, or 0 for steps that read nothing. For a store, `step.port` holds the
// video memory offset.
uint8_t RunStep(const Step& step)
{
    const auto next = static_cast<uint16_t>(step.port + 1);
    switch (step.op) {
    case Op::End:
        break;
    case Op::Out:
        pc::OutPort(step.port, step.value);
        break;
    case Op::OutIndexed:
        pc::OutPort(step.port, step.index);
        pc::OutPort(next, step.value);
        break;
    case Op::OutPair:
        pc::OutPort(step.port, step.index);
        pc::OutPort(step.port, step.value);
        break;
    case Op::Store:
        pc::StoreVideoByte(step.port, step.value);
        break;
    case Op::Read:
    case Op::Expect:
        return pc::InPort(step.port);
    case Op::ExpectIndexed:
        pc::OutPort(step.port, step.index);
        return pc::InPort(next);
    }
    return 0;
}

bool Observes(const Step& step)
{
    return step.op == Op::Expect || step.op == Op::ExpectIndexed;
}

} // namespace rows_detail

namespace {

unsigned ObservingSteps(const Row& row)
{
    unsigned count = 0;
    for (const Step& step : row.steps) {
        count += rows_detail::Observes(step) ? 1 : 0;
    }
    return count;
}

// `seen` advances only on observing steps, so `n` counts those alone, from 0. If there are too
// few, the first step is returned.
const Step& ObservingStep(const Row& row, unsigned n)
{
    unsigned seen = 0;
    for (const Step& step : row.steps) {
        if (rows_detail::Observes(step) && seen++ == n) {
            return step;
        }
    }
    return row.steps[0];
}

unsigned ProbeCount(const Row& row)
{
    unsigned count = 0;
    for (const Probe& probe : row.probes) {
        count += probe.look == Look::None ? 0 : 1;
    }
    return count;
}

} // namespace

unsigned ObservationCount(const Row& row)
{
    return ObservingSteps(row) + ProbeCount(row);
}

// Observations number the observing steps first, then the probes: with one such step and four
// probes, n = 3 is probe 2. `n` must be below ObservationCount, and empty probes must come last,
// since `n - steps` indexes the array directly.
bool SeenOnDos(const Row& row, unsigned n)
{
    const unsigned steps = ObservingSteps(row);
    return n < steps || row.probes[n - steps].look == Look::Plane;
}

uint8_t Documented(const Row& row, unsigned n)
{
    const unsigned steps = ObservingSteps(row);
    return n < steps ? ObservingStep(row, n).value : row.probes[n - steps].value;
}

} // namespace checks
