// The seam between the display routines and the machine.
//
// Everything the display routines and the effects need of the PC goes through
// these calls: the adapter's I/O ports, the interrupt flag, stores into the
// video memory window at segment A000h, the BIOS video services, DOS console
// output and the time of day. The emulated PC implements them on the host; a
// DOS build implements them with port instructions and real video memory.
// Nothing here throws, allocates or needs initialising.
#pragma once

#include <stdint.h>

namespace pc {

// Where in the program's source a call of the seam was made: the file as a
// path in the source tree ("starfield/frame.cpp"), the function's name as
// the compiler gives it (unqualified) and the line. The emulated PC hands
// it to whoever watches the bus.
struct SourceSite
{
    const char* file = nullptr; // null: not known
    const char* function = nullptr;
    uint32_t line = 0;
};

// The program's entry on this platform: switches the machine on, runs
// `entry` (the program's main sequence) and returns the exit status: the
// entry's own, or, when the run was ended early from outside (a signal, a
// closed window), the status that says why. On DOS it only calls `entry`.
int RunProgram(int (*entry)());

// The port and video memory calls take where in the program they were made
// as defaulted last arguments, which the compiler fills in at each call (a
// SourceSite's parts, in registers: nothing is put in memory for them). On
// the PC itself (a freestanding build) nothing watches the bus, and they
// have none.
//
// I/O ports. A 16-bit write puts the low byte on `port` and the high byte on
// `port` + 1, as one bus cycle.
#if __STDC_HOSTED__
uint8_t InPort(uint16_t port, const char* file = __builtin_FILE(),
               const char* function = __builtin_FUNCTION(), uint32_t line = __builtin_LINE());
void OutPort(uint16_t port, uint8_t value, const char* file = __builtin_FILE(),
             const char* function = __builtin_FUNCTION(), uint32_t line = __builtin_LINE());
void OutPortWord(uint16_t port, uint16_t value, const char* file = __builtin_FILE(),
                 const char* function = __builtin_FUNCTION(), uint32_t line = __builtin_LINE());
#else
uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);
void OutPortWord(uint16_t port, uint16_t value);
#endif

// The maskable interrupt flag (CLI and STI).
void DisableInterrupts();
void EnableInterrupts();

// Stores into the 64 KiB video memory window at segment A000h. A wider store
// puts its low byte at the lowest offset.
#if __STDC_HOSTED__
void StoreVideoByte(uint16_t offset, uint8_t value, const char* file = __builtin_FILE(),
                    const char* function = __builtin_FUNCTION(), uint32_t line = __builtin_LINE());
void StoreVideoWord(uint16_t offset, uint16_t value, const char* file = __builtin_FILE(),
                    const char* function = __builtin_FUNCTION(), uint32_t line = __builtin_LINE());
void StoreVideoDword(uint16_t offset, uint32_t value, const char* file = __builtin_FILE(),
                     const char* function = __builtin_FUNCTION(), uint32_t line = __builtin_LINE());
#else
void StoreVideoByte(uint16_t offset, uint8_t value);
void StoreVideoWord(uint16_t offset, uint16_t value);
void StoreVideoDword(uint16_t offset, uint32_t value);
#endif

// Interrupt 10h: function 0Fh returns AL, the current mode; function 00h sets
// the mode in AL.
uint8_t BiosGetVideoMode();
void BiosSetVideoMode(uint8_t mode);

// DOS console text output (standard output, handle 1). Failures go unnoticed.
void WriteConsole(const char* text, uint16_t length);

// DOS time of day (interrupt 21h, function 2Ch).
struct TimeOfDay
{
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t hundredths;
};
TimeOfDay ReadTimeOfDay();

} // namespace pc
