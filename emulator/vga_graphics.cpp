#include "emulator/vga_graphics.hpp"

namespace emulator {

namespace {
constexpr uint8_t SetReset = 0x00;
constexpr uint8_t EnableSetReset = 0x01;
constexpr uint8_t DataRotate = 0x03;
constexpr uint8_t GraphicsMode = 0x05;
constexpr uint8_t Miscellaneous = 0x06;
constexpr uint8_t BitMask = 0x08;
using Planes = BitField<0, 4>;
} // namespace

uint8_t VgaGraphics::ReadData() const
{
    return index_ < RegisterCount ? registers_[index_] : 0xFF;
}

void VgaGraphics::WriteData(uint8_t value)
{
    if (index_ >= RegisterCount) {
        return;
    }
    registers_[index_] = value;
    switch (index_) {
    case SetReset:
        set_reset = Planes::Get(value);
        break;
    case EnableSetReset:
        enable_set_reset = Planes::Get(value);
        break;
    case DataRotate:
        rotate_count = data_rotate::Count::Get(value);
        function = static_cast<LogicalFunction>(data_rotate::Function::Get(value));
        break;
    case GraphicsMode:
        write_mode = graphics_mode::WriteMode::Get(value);
        host_odd_even = graphics_mode::HostOddEven::IsSet(value);
        shift256 = graphics_mode::Shift256::IsSet(value);
        break;
    case Miscellaneous:
        graphics = graphics_misc::GraphicsMode::IsSet(value);
        chain_odd_even = graphics_misc::ChainOddEven::IsSet(value);
        memory_map = graphics_misc::MemoryMap::Get(value);
        break;
    case BitMask:
        bit_mask = value;
        break;
    default:
        break;
    }
    plain_writes = write_mode == 0 && enable_set_reset == 0 && rotate_count == 0 &&
                   function == LogicalFunction::Replace && bit_mask == 0xFF;
}

} // namespace emulator
