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

// The program's entry on this platform: switches the machine on, runs
// `entry` (the program's main sequence) and returns the exit status: the
// entry's own, or, when the run was ended early from outside (a signal, a
// closed window), the status that says why. On DOS it only calls `entry`.
int RunProgram(int (*entry)());

// I/O ports. A 16-bit write puts the low byte on `port` and the high byte on
// `port` + 1, as one bus cycle.
uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);
void OutPortWord(uint16_t port, uint16_t value);

// The maskable interrupt flag (CLI and STI).
void DisableInterrupts();
void EnableInterrupts();

// Stores into the 64 KiB video memory window at segment A000h. A wider store
// puts its low byte at the lowest offset.
void StoreVideoByte(uint16_t offset, uint8_t value);
void StoreVideoWord(uint16_t offset, uint16_t value);
void StoreVideoDword(uint16_t offset, uint32_t value);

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
