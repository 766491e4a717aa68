/*
 * Steps data port accesses through the palette, red, green, then blue. Writing and reading share
 * the entries but keep separate positions, so selecting for one leaves the other's place alone.
 */
#include "emulator/vga_dac.hpp"

namespace emulator {

namespace {

uint8_t& Component(DacEntry& entry, uint8_t which)
{
    return which == 0 ? entry.red : which == 1 ? entry.green : entry.blue;
}

} // namespace

void VgaDac::SelectWriteEntry(uint8_t index)
{
    write_index_ = index;
    write_component_ = 0;
    reading_ = false;
}

void VgaDac::SelectReadEntry(uint8_t index)
{
    read_index_ = index;
    read_component_ = 0;
    reading_ = true;
}

void VgaDac::WriteData(uint8_t value)
{
    Component(entries_[write_index_], write_component_) = value;
    if (++write_component_ == 3) {
        write_component_ = 0;
        ++write_index_; // wraps from 255 to 0
    }
}

uint8_t VgaDac::ReadData()
{
    // The stored byte stays whole; one written as FFh reads back as 3Fh.
    const uint8_t value = DacLevel(Component(entries_[read_index_], read_component_));
    if (++read_component_ == 3) {
        read_component_ = 0;
        ++read_index_;
    }
    return value;
}

} // namespace emulator
