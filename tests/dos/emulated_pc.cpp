/*
 * Runs the check sequences on an emulated PC and copies what it then holds into plain byte
 * vectors. The sequences take no machine argument, so a VirtualPc is constructed before they are
 * called and stays alive until its DAC, memory or picture has been read. Adapter rows are handed
 * to the shared test support instead.
 */
#include "emulated_pc.hpp"

#include "dos/checks/check_sequences.hpp"
#include "plasma/plasma.hpp"
#include "runs/virtual_pc.hpp"
#include "starfield/starfield.hpp"
#include "tests/support/adapter_rows_emulated.hpp"

namespace dos_test {

namespace {

constexpr unsigned Mode13hBytes = 64000;

// Pins the time of day, so a result that depends on the clock repeats from run to run.
runs::VirtualPc::Setup FixedTime()
{
    runs::VirtualPc::Setup setup;
    setup.time_of_day = checks::FixedTimeOfDay;
    return setup;
}

Bytes DacLevels(emulator::Machine& machine)
{
    Bytes levels;
    // The DAC keeps components as written, so DacLevel reduces them: a stored 65 counts as level
    // 1.
    for (const emulator::DacEntry& entry : machine.Adapter().dac.Entries()) {
        levels.push_back(emulator::DacLevel(entry.red));
        levels.push_back(emulator::DacLevel(entry.green));
        levels.push_back(emulator::DacLevel(entry.blue));
    }
    return levels;
}

Picture Shown(runs::VirtualPc& pc)
{
    const emulator::Frame& frame = pc.ShownPicture();
    Picture picture{frame.width, frame.height, {}};
    for (unsigned y = 0; y < frame.height; ++y) {
        for (unsigned x = 0; x < frame.width; ++x) {
            // The frame's colours are the levels expanded to eight bits.
            const emulator::Rgb colour = frame.PixelColour(x, y);
            // Dropping the two low bits undoes the expansion: level 58 is shown as 235, and 235 >>
            // 2 is 58 again.
            picture.levels.push_back(static_cast<uint8_t>(colour.red >> 2));
            picture.levels.push_back(static_cast<uint8_t>(colour.green >> 2));
            picture.levels.push_back(static_cast<uint8_t>(colour.blue >> 2));
        }
    }
    return picture;
}

} // namespace

PlasmaState EmulatedPlasma()
{
    runs::VirtualPc pc(FixedTime());
    checks::RunPlasmaFrames();
    PlasmaState state;
    state.sine_table.assign(plasma::SineTable, plasma::SineTable + plasma::SineTableSize);
    state.dac = DacLevels(pc.machine);
    // Planes are copied whole, so bytes outside the visible picture are compared as well.
    for (unsigned plane = 0; plane < state.planes.size(); ++plane) {
        const auto& memory = pc.machine.Adapter().memory[plane];
        state.planes[plane].assign(memory.begin(), memory.end());
    }
    return state;
}

StarfieldState EmulatedStarfield()
{
    runs::VirtualPc pc(FixedTime());
    checks::RunStarfieldFrames();
    StarfieldState state;
    for (const int16_t entry : starfield::WaveTable) {
        // Unsigned bits make the split plain for negative entries: -2 is FFFEh, stored as FEh,
        // FFh.
        const auto bits = static_cast<uint16_t>(entry);
        state.wave_table.push_back(static_cast<uint8_t>(bits));
        state.wave_table.push_back(static_cast<uint8_t>(bits >> 8));
    }
    state.dac = DacLevels(pc.machine);
    for (unsigned offset = 0; offset < Mode13hBytes; ++offset) {
        state.mode13h.push_back(pc.Chain4Byte(static_cast<uint16_t>(offset)));
    }
    return state;
}

ShownPictures EmulatedShow()
{
    runs::VirtualPc pc(FixedTime());
    ShownPictures shown;
    checks::RunPlasmaFrames();
    // Copied out before the starfield runs, since that sequence changes the picture on the same
    // PC.
    shown.plasma = Shown(pc);
    checks::RunStarfieldFrames();
    shown.starfield = Shown(pc);
    return shown;
}

Bytes EmulatedAdapterRow(const checks::Row& row)
{
    return testing_support::EmulatedObservations(row);
}

} // namespace dos_test
