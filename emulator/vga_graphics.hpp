// The graphics controller (ports 3CEh and 3CFh): how CPU data is combined
// before it reaches the planes, where the memory window lies, and whether the
// display is text or graphics.
#pragma once

#include "emulator/bit_field.hpp"

#include <array>
#include <cstdint>

namespace emulator {

namespace graphics_mode {
using WriteMode = BitField<0, 2>;
using HostOddEven = BitField<4>;
using Shift256 = BitField<6>;
} // namespace graphics_mode

namespace graphics_misc {
using GraphicsMode = BitField<0>;
using ChainOddEven = BitField<1>;
using MemoryMap = BitField<2, 2>;
} // namespace graphics_misc

namespace data_rotate {
using Count = BitField<0, 3>;
using Function = BitField<3, 2>;
} // namespace data_rotate

enum class LogicalFunction : uint8_t
{
    Replace,
    And,
    Or,
    Xor
};

class VgaGraphics
{
  public:
    static constexpr uint8_t RegisterCount = 9;

    uint8_t ReadIndex() const { return index_; }
    void WriteIndex(uint8_t value) { index_ = value; }
    uint8_t ReadData() const;
    void WriteData(uint8_t value);

    // Decoded fields, refreshed on every data write.
    uint8_t set_reset = 0;
    uint8_t enable_set_reset = 0;
    uint8_t rotate_count = 0;
    LogicalFunction function = LogicalFunction::Replace;
    uint8_t write_mode = 0;
    bool host_odd_even = false;
    bool shift256 = false;
    bool graphics = false;
    bool chain_odd_even = false;
    uint8_t memory_map = 0;
    uint8_t bit_mask = 0;
    // Write mode 0 with nothing to rotate, set, combine or mask: the CPU
    // byte reaches the planes as it is.
    bool plain_writes = false;

  private:
    uint8_t index_ = 0;
    std::array<uint8_t, RegisterCount> registers_{};
};

} // namespace emulator
