#include "display/display.hpp"
#include "display/pc.hpp"
#include "display/vga_registers.hpp"

uint8_t SavedVideoMode;

namespace {

// Sequencer index 02h in the low byte, all four planes in the high byte: the
// Map Mask set with one 16-bit port write.
constexpr uint16_t MapMaskAllPlanes =
    static_cast<uint16_t>(vga::sequencer::AllPlanes * 256u + vga::sequencer::MapMask);

// 16,383 doublewords clear offsets 0 to 65,531 of every plane; the last four
// bytes of each plane are left as they are.
constexpr uint16_t ClearStores = 16383;
constexpr uint16_t DwordBytes = 4;

// Index to the index port, read the data port, write back the value with
// `clear` bits cleared and `set` bits set; every other bit keeps its value.
void ChangeRegister(uint16_t index_port, uint16_t data_port, uint8_t index, uint8_t clear,
                    uint8_t set)
{
    pc::OutPort(index_port, index);
    const uint8_t value = pc::InPort(data_port);
    pc::OutPort(data_port, static_cast<uint8_t>((value & static_cast<uint8_t>(~clear)) | set));
}

} // namespace

void InitUnchainedMode()
{
    SavedVideoMode = pc::BiosGetVideoMode();
    pc::BiosSetVideoMode(vga::Mode13h);

    // No interrupt handler may run between an index write and its data
    // accesses.
    pc::DisableInterrupts();
    ChangeRegister(vga::SequencerIndex, vga::SequencerData, vga::sequencer::MemoryMode,
                   vga::sequencer::Chain4, vga::sequencer::OddEvenDisable);
    ChangeRegister(vga::GraphicsIndex, vga::GraphicsData, vga::graphics::GraphicsMode,
                   vga::graphics::HostOddEven, 0);
    ChangeRegister(vga::GraphicsIndex, vga::GraphicsData, vga::graphics::Miscellaneous,
                   vga::graphics::ChainOddEven, 0);
    ChangeRegister(vga::CrtcIndex, vga::CrtcData, vga::crtc::UnderlineLocation,
                   vga::crtc::DoublewordAddressing, 0);
    ChangeRegister(vga::CrtcIndex, vga::CrtcData, vga::crtc::ModeControl, 0, vga::crtc::ByteMode);
    pc::EnableInterrupts();
}

void ClearAllPlanes()
{
    pc::DisableInterrupts();
    pc::OutPortWord(vga::SequencerIndex, MapMaskAllPlanes);
    pc::EnableInterrupts();

    // With all planes enabled each doubleword clears four bytes of each.
    uint16_t offset = 0;
    for (uint16_t i = 0; i < ClearStores; ++i) {
        pc::StoreVideoDword(offset, 0);
        offset = static_cast<uint16_t>(offset + DwordBytes);
    }
}
