// A recording of what a program asked of the machine, in order, with the
// interrupt flag as it stood at each access. Tests read it.
#pragma once

#include <cstdint>
#include <vector>

namespace emulator {

struct Access
{
    enum class Kind : uint8_t
    {
        In,
        Out,
        OutWord,
        DisableInterrupts,
        EnableInterrupts,
        StoreByte,
        StoreWord,
        StoreDword,
        GetVideoMode,
        SetVideoMode,
        WriteConsole,
    };
    Kind kind;
    uint32_t address; // port, window offset or mode; 0 where none
    uint32_t value;   // written or read; for console output its length
    bool interrupts_enabled;

    bool operator==(const Access&) const = default;
};

using AccessLog = std::vector<Access>;

} // namespace emulator
