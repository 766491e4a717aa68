// ADAPTER.COM: runs the adapter's behaviour rows on this machine's VGA and
// writes what each observed to a file for the host to compare with the
// emulated PC. Neither the picture nor what the scan-out fetched can be read
// back here: their observations are written as 0. The exit code is 1 when
// the file could not be written.
#include "dos/checks/adapter_rows.hpp"
#include "dos/checks/dos_files.hpp"

#include "display/vga_registers.hpp"

namespace {

constexpr uint16_t ObservationSpace = 1024;
constexpr uint8_t ReadMode0 = 0x00;

uint8_t Observations[ObservationSpace];

uint8_t LoadVideoByte(uint16_t offset)
{
    uint8_t value;
    asm volatile("movb %%fs:(%1), %0" : "=q"(value) : "r"(static_cast<uint32_t>(offset)));
    return value;
}

// Reads what the seam cannot, through the adapter's own read path: a CPU
// read loads the latches from every plane and returns the plane that read
// map select names.
struct DosMachine
{
    void LoadLatchesFromClearedByte() { LoadVideoByte(0); }
    uint8_t PlaneByte(uint8_t plane, uint16_t address)
    {
        pc::OutPort(vga::GraphicsIndex, vga::graphics::GraphicsMode);
        pc::OutPort(vga::GraphicsData, ReadMode0);
        checks::SelectReadPlane(plane);
        return LoadVideoByte(address);
    }
    uint8_t Pixel(uint16_t, uint16_t) { return 0; }
    uint8_t Level(uint16_t, uint16_t, uint8_t) { return 0; }
    uint8_t Fetched(uint16_t, checks::RowFact) { return 0; }
};

} // namespace

int main()
{
    unsigned total = 0;
    for (unsigned row = 0; row < checks::AdapterRowCount; ++row) {
        total += checks::ObservationCount(checks::AdapterRows[row]);
    }
    if (total > ObservationSpace) {
        return 1;
    }
    DosMachine machine;
    uint8_t* out = Observations;
    for (unsigned row = 0; row < checks::AdapterRowCount; ++row) {
        out = checks::RunRow(checks::AdapterRows[row], machine, out);
    }
    pc::BiosSetVideoMode(vga::TextMode03h);
    const auto length = static_cast<uint16_t>(out - Observations);
    return checks::WriteWholeFile(checks::AdapterRowsFile, Observations, length) ? 0 : 1;
}
