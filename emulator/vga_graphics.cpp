#include "emulator/vga_graphics.hpp"

namespace emulator {

namespace {
constexpr uint8_t AllBits = 0xFF;

// By the memory map select: 128 KiB at A0000h, 64 KiB at A0000h, 32 KiB at
// B0000h or B8000h.
constexpr MemoryWindow Windows[] = {
    {0xA0000, 0x20000}, {0xA0000, 0x10000}, {0xB0000, 0x8000}, {0xB8000, 0x8000}};
} // namespace

VgaGraphics::VgaGraphics()
{
    Derive();
}

void VgaGraphics::WriteData(uint8_t value)
{
    IndexedRegisters::WriteData(value);
    Derive();
}

void VgaGraphics::Derive()
{
    window_ = Windows[graphics_misc::MemoryMap::Get(Misc())];
    plain_writes_ = WriteMode() == 0 && EnableSetReset() == 0 && RotateCount() == 0 &&
                    Function() == LogicalFunction::Replace && BitMask() == AllBits;
}

} // namespace emulator
