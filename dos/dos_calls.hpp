// Calls into the video BIOS (interrupt 10h) and DOS (interrupt 21h), shared
// by the seam and the check programs. Function numbers go in AH, so each is
// given here already shifted into the high byte.
#pragma once

#include <stdint.h>

namespace dos {

constexpr uint16_t VideoSetMode = 0x0000;
constexpr uint16_t VideoGetMode = 0x0F00;
constexpr uint16_t GetTime = 0x2C00;
constexpr uint16_t CreateFile = 0x3C00;
constexpr uint16_t CloseFile = 0x3E00;
constexpr uint16_t WriteFile = 0x4000;

constexpr uint16_t StandardOutput = 1;

// Interrupt 10h with AX as given; returns AX. Some video BIOSes do not keep
// BP, so it is saved around the call.
inline uint16_t CallVideoBios(uint16_t ax)
{
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(ax)
                 :
                 : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
    return ax;
}

// Interrupt 21h with AX, BX, CX and DX as given, DX addressing the
// program's own segment; AX comes back in `ax`. False when DOS sets carry.
inline bool CallDos(uint16_t& ax, uint16_t bx, uint16_t cx, const void* dx)
{
    uint8_t failed;
    const uint16_t offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(dx));
    asm volatile("int $0x21\n\tsetc %1"
                 : "+a"(ax), "=qm"(failed)
                 : "b"(bx), "c"(cx), "d"(offset)
                 : "memory", "cc");
    return !failed;
}

// Interrupt 21h function 40h: writes `length` bytes to `handle`; returns the
// number written, or 0 on failure.
inline uint16_t WriteHandle(uint16_t handle, const void* data, uint16_t length)
{
    uint16_t ax = WriteFile;
    return CallDos(ax, handle, length, data) ? ax : 0;
}

} // namespace dos
