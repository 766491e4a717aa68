/*
 * Routes the CPU's port accesses to the adapter's register blocks and breaks wider stores into
 * bytes. In and Out try the CRT controller's two movable ports first, then a switch over the fixed
 * ones. The miscellaneous output register ties the parts together: writing it changes which ports
 * answer next and the clock that Timing derives the beam from.
 */
#include "emulator/vga.hpp"

namespace emulator {

namespace {
constexpr uint8_t Unanswered = 0xFF;

} // namespace

// With bit 0 clear, 3D4h becomes 3B4h and 3DAh becomes 3BAh. The register starts as 0, so the
// monochrome addresses hold until a write sets the bit.
uint16_t Vga::AtSelectedAddresses(uint16_t colour_port) const
{
    return misc_output::ColourAddresses::IsSet(misc_output_)
               ? colour_port
               : static_cast<uint16_t>(colour_port - MonochromeOffset);
}

bool Vga::IsInputStatusPort(uint16_t port) const
{
    return port == AtSelectedAddresses(InputStatusPort);
}

uint8_t Vga::In(uint16_t port)
{
    // The CRT controller's ports depend on a register, so they cannot be case labels below.
    if (port == AtSelectedAddresses(VgaCrtc::IndexPort)) {
        return crtc.ReadIndex();
    }
    if (port == AtSelectedAddresses(VgaCrtc::DataPort)) {
        return crtc.ReadData();
    }
    switch (port) {
    case VgaAttribute::AddressDataPort:
        return attribute.ReadIndex();
    case VgaAttribute::DataReadPort:
        return attribute.ReadData();
    case VgaSequencer::IndexPort:
        return sequencer.ReadIndex();
    case VgaSequencer::DataPort:
        return sequencer.ReadData();
    case VgaDac::PelMaskPort:
        return dac.pel_mask;
    case VgaDac::ReadIndexPort:
        return dac.State();
    case VgaDac::WriteIndexPort:
        return dac.NextWriteEntry();
    case VgaDac::DataPort:
        return dac.ReadData();
    case MiscOutputReadPort:
        return misc_output_;
    case VgaGraphics::IndexPort:
        return graphics.ReadIndex();
    case VgaGraphics::DataPort:
        return graphics.ReadData();
    // Input Status 1 would end here too and read FFh, so a caller has to test IsInputStatusPort
    // first.
    default:
        return Unanswered;
    }
}

void Vga::Out(uint16_t port, uint8_t value)
{
    if (port == AtSelectedAddresses(VgaCrtc::IndexPort)) {
        crtc.WriteIndex(value);
        return;
    }
    if (port == AtSelectedAddresses(VgaCrtc::DataPort)) {
        crtc.WriteData(value);
        return;
    }
    switch (port) {
    case VgaAttribute::AddressDataPort:
        attribute.Write(value);
        break;
    case MiscOutputWritePort:
        misc_output_ = value;
        break;
    case VgaSequencer::IndexPort:
        sequencer.WriteIndex(value);
        break;
    case VgaSequencer::DataPort:
        sequencer.WriteData(value);
        break;
    case VgaDac::PelMaskPort:
        dac.pel_mask = value;
        break;
    case VgaDac::ReadIndexPort:
        dac.SelectReadEntry(value);
        break;
    case VgaDac::WriteIndexPort:
        dac.SelectWriteEntry(value);
        break;
    case VgaDac::DataPort:
        dac.WriteData(value);
        break;
    case VgaGraphics::IndexPort:
        graphics.WriteIndex(value);
        break;
    case VgaGraphics::DataPort:
        graphics.WriteData(value);
        break;
    default:
        break;
    }
}

BeamTiming Vga::Timing() const
{
    return DeriveTiming(misc_output::ClockSelect::Get(misc_output_), sequencer, crtc);
}

void Vga::StoreAtA0000(uint16_t offset, uint32_t value, unsigned bytes)
{
    // The cast to 16 bits comes before the window's base is added, which makes the store wrap:
    // 11223344h at FFFEh puts 44h at FFFEh, 33h at FFFFh, 22h at 0000h and 11h at 0001h. At most 4
    // bytes may be asked for, as the shift must stay below 32.
    for (unsigned i = 0; i < bytes; ++i) {
        Store(ProgramWindow + static_cast<uint16_t>(offset + i),
              static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace emulator
