// Scan-out of one picture: mode 13h (chain 4, doubleword addressing), the
// unchained layout (byte addressing) and the 80 x 25 text screen.
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"
#include "emulator/vga_scanout.hpp"

#include <benchmark/benchmark.h>

namespace {

void ScanGraphics(benchmark::State& state, bool unchained)
{
    emulator::Machine machine;
    // The `pc::` calls below name no machine, so one must be installed before them.
    emulator::ScopedMachine installed(machine);
    pc::BiosSetVideoMode(0x13);
    if (unchained) {
        // A word written to 3D4h carries the CRTC register's index in its low byte and the value
        // in its high byte: register 14h gets 00h, which ends doubleword addressing, and register
        // 17h gets E3h, whose bit 6 selects byte addressing.
        pc::OutPortWord(0x3D4, 0x0014);
        pc::OutPortWord(0x3D4, 0xE317);
    }
    emulator::Vga& vga = machine.Adapter();
    // Taken after the port writes, since it is worked out from the adapter's state and then serves
    // every row of every iteration.
    const emulator::GraphicsLayout layout = emulator::LayoutOf(vga);
    emulator::Frame frame;
    emulator::BeginGraphicsFrame(layout, frame);
    for (auto _ : state) {
        for (unsigned row = 0; row < layout.height; ++row) {
            emulator::ScanGraphicsRow(vga, layout, row, frame, 0);
        }
        emulator::ScanColours(vga, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    // Items are pixels, so the rate reported is pixels per second.
    state.SetItemsProcessed(state.iterations() * layout.width * layout.height);
}

void ScanMode13h(benchmark::State& state)
{
    ScanGraphics(state, false);
}
BENCHMARK(ScanMode13h)->Unit(benchmark::kMicrosecond);

void ScanUnchained(benchmark::State& state)
{
    ScanGraphics(state, true);
}
BENCHMARK(ScanUnchained)->Unit(benchmark::kMicrosecond);

void ScanTextScreen(benchmark::State& state)
{
    // No mode is set and no `pc::` call made: the scan takes the adapter as constructed, passed
    // directly, so nothing needs installing.
    emulator::Machine machine;
    emulator::Frame frame;
    for (auto _ : state) {
        emulator::ScanText(machine.Adapter(), frame, 0);
        emulator::ScanColours(machine.Adapter(), frame);
        benchmark::DoNotOptimize(frame.cells.data());
    }
}
BENCHMARK(ScanTextScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
