// The plasma: the 8-bit sum of two sine-table entries per 4 x 1 block, over
// a blue and red palette, drawn in the unchained 320 x 200 mode where each
// byte stored paints four neighbouring pixels. The indices move along the
// row, from row to row and from frame to frame.
//
// The program is procedural: the state is global and fixed in size, and the
// routines take no arguments. Run runs them in order.
#pragma once

#include <stdint.h>

namespace plasma {

constexpr uint16_t SineTableSize = 256;
constexpr uint16_t RowBytes = 80;
constexpr uint16_t Rows = 200;
constexpr uint8_t StartPhaseA = 87;
constexpr uint8_t StartPhaseB = 240;
constexpr uint16_t FrameLimit = 1500; // the counter's last value: 1501 frames

extern uint8_t SineTable[SineTableSize];
extern uint8_t PhaseA;
extern uint8_t PhaseB;
extern uint16_t FrameCounter;

// Set-up, once, after InitUnchainedMode: the planes cleared, the table, the
// palette and the phases.
void InitPlasma();
void BuildSineTable();
void BuildPlasmaPalette();

// One frame: RenderPlasmaFrame, then AdvancePlasmaPhases.
void PlasmaFrame();
void RenderPlasmaFrame();
void AdvancePlasmaPhases();

// The main sequence, from start to exit; returns the exit code.
int Run();

} // namespace plasma
