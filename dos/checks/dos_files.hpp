// What the check programs need of DOS and the adapter beyond the seam:
// files written through interrupt 21h, video memory and the DAC read back,
// a key waited for.
#pragma once

#include <stdint.h>

namespace checks {

// Creates (or truncates) `name` and writes `length` bytes; false on any error.
bool WriteWholeFile(const char* name, const void* data, uint16_t length);

// Writes `length` bytes of video memory from offset 0 (up to the whole
// 64 KiB window: length 0 means 65,536), as the CPU reads them in the
// current mode.
bool WriteVideoMemoryFile(const char* name, uint32_t length);

// Selects the plane CPU reads come from (graphics controller index 04h).
void SelectReadPlane(uint8_t plane);

// The 768 DAC components, read back through ports 3C7h and 3C9h.
bool WriteDacFile(const char* name);

// Interrupt 16h, function 00h.
void WaitForKey();

} // namespace checks
