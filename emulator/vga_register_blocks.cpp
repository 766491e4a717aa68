/*
 * Copies the adapter's registers into plain data: the indexed blocks are read through one template
 * that loops over each block's own register count, and the single registers become blocks of one
 * value.
 */
#include "emulator/vga_register_blocks.hpp"

namespace emulator {

namespace {

template <typename Block> RegisterBlock Indexed(uint16_t port, const Block& block)
{
    RegisterBlock read{port, true, Block::RegisterCount, {}};
    for (uint8_t index = 0; index < Block::RegisterCount; ++index) {
        read.values[index] = block.Register(index);
    }
    return read;
}

RegisterBlock Single(uint16_t port, uint8_t value)
{
    return {port, false, 1, {value}};
}

} // namespace

RegisterSnapshot RegisterBlocks(const Vga& vga)
{
    // The order must stay that of the register_block constants, which name positions in this
    // array.
    return {
        Indexed(VgaSequencer::IndexPort, vga.sequencer),
        Indexed(VgaGraphics::IndexPort, vga.graphics),
        Indexed(vga.CrtcPort(VgaCrtc::IndexPort), vga.crtc),
        Indexed(VgaAttribute::AddressDataPort, vga.attribute),
        Single(Vga::MiscOutputWritePort, vga.MiscOutput()),
        Single(VgaDac::PelMaskPort, vga.dac.pel_mask),
    };
}

} // namespace emulator
