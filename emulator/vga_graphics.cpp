#include "emulator/vga_graphics.hpp"

namespace emulator {

namespace {
constexpr uint8_t AllBits = 0xFF;
} // namespace

void VgaGraphics::WriteData(uint8_t value)
{
    IndexedRegisters::WriteData(value);
    plain_writes_ = WriteMode() == 0 && EnableSetReset() == 0 && RotateCount() == 0 &&
                    Function() == LogicalFunction::Replace && BitMask() == AllBits;
}

} // namespace emulator
