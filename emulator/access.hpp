// One access of a program to the machine, with the interrupt flag as it
// stood then: what the bus tells its observers.
#pragma once

#include <cstdint>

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

} // namespace emulator
