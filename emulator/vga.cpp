#include "emulator/vga.hpp"

namespace emulator {

namespace {
constexpr uint16_t AttributeWrite = 0x3C0;
constexpr uint16_t AttributeRead = 0x3C1;
constexpr uint16_t MiscOutputWrite = 0x3C2;
constexpr uint16_t SequencerIndex = 0x3C4;
constexpr uint16_t SequencerData = 0x3C5;
constexpr uint16_t PelMask = 0x3C6;
constexpr uint16_t DacReadIndex = 0x3C7;
constexpr uint16_t DacWriteIndex = 0x3C8;
constexpr uint16_t DacData = 0x3C9;
constexpr uint16_t MiscOutputRead = 0x3CC;
constexpr uint16_t GraphicsIndex = 0x3CE;
constexpr uint16_t GraphicsData = 0x3CF;
constexpr uint16_t ColourCrtcBase = 0x3D0;
constexpr uint16_t MonoCrtcBase = 0x3B0;
constexpr uint16_t CrtcIndexOffset = 0x4;
constexpr uint16_t CrtcDataOffset = 0x5;
constexpr uint16_t InputStatus1Offset = 0xA;

struct MemoryWindow
{
    uint32_t base;
    uint32_t size;
};

// The graphics controller's memory map select.
constexpr MemoryWindow Windows[] = {
    {0xA0000, 0x20000}, {0xA0000, 0x10000}, {0xB0000, 0x8000}, {0xB8000, 0x8000}};

constexpr uint8_t EvenPlanes = 0b0101;
constexpr uint8_t OddPlanes = 0b1010;
} // namespace

uint16_t Vga::CrtcBase() const
{
    return misc_output::ColourAddresses::IsSet(misc_output) ? ColourCrtcBase : MonoCrtcBase;
}

bool Vga::IsInputStatusPort(uint16_t port) const
{
    return port == CrtcBase() + InputStatus1Offset;
}

uint8_t Vga::In(uint16_t port)
{
    if (port == CrtcBase() + CrtcIndexOffset) {
        return crtc.ReadIndex();
    }
    if (port == CrtcBase() + CrtcDataOffset) {
        return crtc.ReadData();
    }
    switch (port) {
    case AttributeWrite:
        return attribute.ReadIndex();
    case AttributeRead:
        return attribute.ReadData();
    case SequencerIndex:
        return sequencer.ReadIndex();
    case SequencerData:
        return sequencer.ReadData();
    case PelMask:
        return dac.pel_mask;
    case DacWriteIndex:
        return dac.WriteIndexValue();
    case DacData:
        return dac.ReadData();
    case MiscOutputRead:
        return misc_output;
    case GraphicsIndex:
        return graphics.ReadIndex();
    case GraphicsData:
        return graphics.ReadData();
    default:
        return 0xFF;
    }
}

void Vga::Out(uint16_t port, uint8_t value)
{
    if (port == CrtcBase() + CrtcIndexOffset) {
        crtc.WriteIndex(value);
        return;
    }
    if (port == CrtcBase() + CrtcDataOffset) {
        crtc.WriteData(value);
        return;
    }
    switch (port) {
    case AttributeWrite:
        attribute.Write(value);
        break;
    case MiscOutputWrite:
        misc_output = value;
        break;
    case SequencerIndex:
        sequencer.WriteIndex(value);
        break;
    case SequencerData:
        sequencer.WriteData(value);
        break;
    case PelMask:
        dac.pel_mask = value;
        break;
    case DacReadIndex:
        dac.ReadIndex(value);
        break;
    case DacWriteIndex:
        dac.WriteIndex(value);
        break;
    case DacData:
        dac.WriteData(value);
        break;
    case GraphicsIndex:
        graphics.WriteIndex(value);
        break;
    case GraphicsData:
        graphics.WriteData(value);
        break;
    default:
        break;
    }
}

void Vga::Store(uint32_t address, uint8_t value)
{
    const MemoryWindow window = Windows[graphics.memory_map];
    if (address < window.base || address - window.base >= window.size) {
        return;
    }
    const auto offset = static_cast<uint16_t>(address - window.base);
    uint8_t planes = sequencer.map_mask;
    uint16_t plane_address = offset;
    if (sequencer.chain4) {
        // The low two address bits pick the plane.
        planes &= static_cast<uint8_t>(1u << (offset & 3u));
        plane_address = static_cast<uint16_t>(offset & ~3u);
    } else if (!sequencer.odd_even_disable) {
        // Even addresses reach planes 0 and 2, odd ones planes 1 and 3.
        planes &= (offset & 1u) ? OddPlanes : EvenPlanes;
        plane_address = static_cast<uint16_t>(offset & ~1u);
    }
    memory.Write(plane_address, planes, value, graphics);
}

BeamTiming Vga::Timing() const
{
    return DeriveTiming(misc_output::ClockSelect::Get(misc_output), sequencer, crtc);
}

} // namespace emulator
