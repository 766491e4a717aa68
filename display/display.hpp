// The display support library: the routines both effects call to drive the
// VGA adapter and the BIOS video services. They talk to the machine only
// through pc.hpp. None of them needs initialising; the only state kept is
// SavedVideoMode.
#pragma once

#include <stdint.h>

// Loads palette entry `index` (its low eight bits) with red, green and blue
// as given; the DAC keeps the low six bits of each. Called during set-up.
void SetPaletteEntry(uint16_t index, uint8_t red, uint8_t green, uint8_t blue);

// Returns just after a vertical retrace has ended: the one under way, or else
// the next. Called by the starfield at the start of every frame.
void WaitVerticalRetrace();

// The BIOS mode found by InitUnchainedMode.
extern uint8_t SavedVideoMode;

// Mode 13h, then unchained: four planes, byte addressing. Called first of all
// by the plasma.
void InitUnchainedMode();

// Enables all four planes and clears offsets 0 to 65,531 of each.
void ClearAllPlanes();

// A text mode and the credit line. Called by the plasma after its last frame.
void ShowCredits();
