// The adapter's behaviour rows on the emulated PC: a fresh machine a row,
// video memory and the picture read through the machine itself.
#pragma once

#include "dos/checks/adapter_rows.hpp"
#include "runs/virtual_pc.hpp"

#include <cstdint>
#include <vector>

namespace testing_support {

// What the rows need beyond the seam. The emulated adapter's latches hold 0
// and nothing loads them, which is what loading them from a cleared byte
// gives.
class EmulatedRowMachine
{
  public:
    explicit EmulatedRowMachine(runs::VirtualPc& pc) : pc_(pc) {}

    void LoadLatchesFromClearedByte() {}
    uint8_t PlaneByte(uint8_t plane, uint16_t address)
    {
        return pc_.machine.Adapter().memory[plane][address];
    }
    uint8_t Pixel(uint16_t x, uint16_t y) { return Shown().Pixel(x, y); }
    uint8_t Level(uint16_t x, uint16_t y, uint8_t component)
    {
        const emulator::Rgb colour = Shown().PixelColour(x, y);
        const uint8_t eight_bits = component == 0   ? colour.red
                                   : component == 1 ? colour.green
                                                    : colour.blue;
        // The frame's colours are six-bit levels expanded to eight bits.
        return static_cast<uint8_t>(eight_bits >> 2);
    }
    // A byte of what the picture's scan-out recorded for row `row`.
    uint8_t Fetched(uint16_t row, checks::RowFact fact)
    {
        const emulator::RowFetch& fetch = Shown().row_fetches.at(row);
        switch (fact) {
        case checks::RowFact::AddressLow:
            return LowByte(fetch.AddressAt(0));
        case checks::RowFact::AddressHigh:
            return HighByte(fetch.AddressAt(0));
        case checks::RowFact::ScanLineLow:
            return LowByte(fetch.scan_line);
        case checks::RowFact::ScanLineHigh:
            return HighByte(fetch.scan_line);
        case checks::RowFact::Height:
            return LowByte(fetch.lines);
        case checks::RowFact::StartLow:
            return LowByte(fetch.start_address);
        case checks::RowFact::StartHigh:
            return HighByte(fetch.start_address);
        case checks::RowFact::LineCompareLow:
            return LowByte(fetch.line_compare);
        case checks::RowFact::LineCompareHigh:
            return HighByte(fetch.line_compare);
        }
        return 0;
    }

  private:
    static uint8_t LowByte(uint16_t value) { return static_cast<uint8_t>(value); }
    static uint8_t HighByte(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

    // The picture once the row has run: taken at the first look at it.
    const emulator::Frame& Shown()
    {
        if (!shown_) {
            shown_ = &pc_.ShownPicture();
        }
        return *shown_;
    }

    runs::VirtualPc& pc_;
    const emulator::Frame* shown_ = nullptr;
};

inline std::vector<uint8_t> EmulatedObservations(const checks::Row& row)
{
    runs::VirtualPc pc;
    EmulatedRowMachine machine(pc);
    std::vector<uint8_t> observed(checks::ObservationCount(row));
    checks::RunRow(row, machine, observed.data());
    return observed;
}

} // namespace testing_support
