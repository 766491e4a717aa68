// The graphics controller (ports 3CEh and 3CFh): how CPU data is combined
// before it reaches the planes, where the memory window lies, and whether the
// display is text or graphics.
#pragma once

#include "emulator/bit_field.hpp"
#include "emulator/indexed_registers.hpp"

#include <cstdint>

namespace emulator {

namespace graphics_index {
constexpr uint8_t SetReset = 0x00;
constexpr uint8_t EnableSetReset = 0x01;
constexpr uint8_t ColourCompare = 0x02;
constexpr uint8_t DataRotate = 0x03;
constexpr uint8_t ReadMapSelect = 0x04;
constexpr uint8_t GraphicsMode = 0x05;
constexpr uint8_t Miscellaneous = 0x06;
constexpr uint8_t ColourDontCare = 0x07;
constexpr uint8_t BitMask = 0x08;
constexpr uint8_t Count = 0x09;
} // namespace graphics_index

// Set/Reset and Enable Set/Reset: one bit a plane.
using PlaneBits = BitField<0, 4>;

namespace data_rotate {
using Count = BitField<0, 3>;
using Function = BitField<3, 2>;
} // namespace data_rotate

namespace graphics_mode {
using WriteMode = BitField<0, 2>;
using Shift256 = BitField<6>;
} // namespace graphics_mode

namespace graphics_misc {
using GraphicsMode = BitField<0>;
using MemoryMap = BitField<2, 2>;
} // namespace graphics_misc

// Where the CPU reaches video memory, as the memory map select places it.
struct MemoryWindow
{
    uint32_t base;
    uint32_t size;
};

enum class LogicalFunction : uint8_t
{
    Replace,
    And,
    Or,
    Xor
};

// Data writes go through VgaGraphics::WriteData alone, so that nothing gets
// round its derived fields.
class VgaGraphics : private IndexedRegisters<graphics_index::Count>
{
  public:
    using IndexedRegisters::ReadData;
    using IndexedRegisters::ReadIndex;
    using IndexedRegisters::Register;
    using IndexedRegisters::RegisterCount;
    using IndexedRegisters::WriteIndex;

    static constexpr uint16_t IndexPort = 0x3CE;
    static constexpr uint16_t DataPort = 0x3CF;

    VgaGraphics();
    void WriteData(uint8_t value);

    uint8_t SetReset() const { return PlaneBits::Get(Register(graphics_index::SetReset)); }
    uint8_t EnableSetReset() const
    {
        return PlaneBits::Get(Register(graphics_index::EnableSetReset));
    }
    uint8_t RotateCount() const { return data_rotate::Count::Get(Rotate()); }
    LogicalFunction Function() const
    {
        return static_cast<LogicalFunction>(data_rotate::Function::Get(Rotate()));
    }
    uint8_t WriteMode() const { return graphics_mode::WriteMode::Get(Mode()); }
    bool Shift256() const { return graphics_mode::Shift256::IsSet(Mode()); }
    bool IsText() const { return !graphics_misc::GraphicsMode::IsSet(Misc()); }
    uint8_t BitMask() const { return Register(graphics_index::BitMask); }

    // Every CPU store asks these two, so they are worked out once a
    // register write rather than at each store.
    const MemoryWindow& Window() const { return window_; }
    // Write mode 0 with nothing to rotate, set, combine or mask: the CPU
    // byte reaches the planes as it is.
    bool PlainWrites() const { return plain_writes_; }

  private:
    void Derive();
    uint8_t Rotate() const { return Register(graphics_index::DataRotate); }
    uint8_t Mode() const { return Register(graphics_index::GraphicsMode); }
    uint8_t Misc() const { return Register(graphics_index::Miscellaneous); }

    MemoryWindow window_{};
    bool plain_writes_ = false;
};

} // namespace emulator
