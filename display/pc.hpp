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
// the compiler gives it (unqualified) and the line. The compiler fills it
// in at each call, as a defaulted last argument; the emulated PC hands it
// to whoever watches the bus. On the PC itself (a freestanding build)
// nothing watches, so there it is empty and costs nothing.
#if __STDC_HOSTED__
struct SourceSite
{
    const char* file = nullptr; // null: not known
    const char* function = nullptr;
    uint32_t line = 0;

    static constexpr SourceSite Here(const char* file = __builtin_FILE(),
                                     const char* function = __builtin_FUNCTION(),
                                     uint32_t line = __builtin_LINE())
    {
        return {file, function, line};
    }
};
#else
struct SourceSite
{
    static constexpr SourceSite Here() { return {}; }
};
#endif

// The program's entry on this platform: switches the machine on, runs
// `entry` (the program's main sequence) and returns the exit status: the
// entry's own, or, when the run was ended early from outside (a signal, a
// closed window), the status that says why. On DOS it only calls `entry`.
int RunProgram(int (*entry)());

// I/O ports. A 16-bit write puts the low byte on `port` and the high byte on
// `port` + 1, as one bus cycle.
uint8_t InPort(uint16_t port, SourceSite site = SourceSite::Here());
void OutPort(uint16_t port, uint8_t value, SourceSite site = SourceSite::Here());
void OutPortWord(uint16_t port, uint16_t value, SourceSite site = SourceSite::Here());

// The maskable interrupt flag (CLI and STI).
void DisableInterrupts();
void EnableInterrupts();

// Stores into the 64 KiB video memory window at segment A000h. A wider store
// puts its low byte at the lowest offset.
void StoreVideoByte(uint16_t offset, uint8_t value, SourceSite site = SourceSite::Here());
void StoreVideoWord(uint16_t offset, uint16_t value, SourceSite site = SourceSite::Here());
void StoreVideoDword(uint16_t offset, uint32_t value, SourceSite site = SourceSite::Here());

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
