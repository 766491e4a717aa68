/*
 * Puts the write protection in front of the plain indexed registers.
 */
#include "emulator/vga_crtc.hpp"

namespace emulator {

void VgaCrtc::WriteData(uint8_t value)
{
    const uint8_t index = ReadIndex();
    const bool protect = retrace_end::Protect::IsSet(Register(crtc_index::VerticalRetraceEnd));
    if (protect && index <= crtc_index::Overflow) {
        if (index == crtc_index::Overflow) {
            // The other seven bits keep their held values: writing 00h over 1Fh leaves 0Fh.
            IndexedRegisters::WriteData(overflow::LineCompareBit8::With(
                Register(crtc_index::Overflow), overflow::LineCompareBit8::Get(value)));
        }
        return;
    }
    IndexedRegisters::WriteData(value);
}

} // namespace emulator
