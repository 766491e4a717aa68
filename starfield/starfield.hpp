// The starfield: 4400 fixed stars in a space that wraps in x, y and depth,
// swayed sideways and in depth by a damped sine wave, projected by integer
// division and drawn in mode 13h on a 64-level grey ramp.
//
// The program is procedural: the state is global and fixed in size, and the
// routines take no arguments. Run runs them in order.
#pragma once

#include <stdint.h>

namespace starfield {

constexpr uint16_t StarCount = 4400;
constexpr uint16_t WaveLength = 512;
constexpr uint16_t ScreenWidth = 320;
constexpr uint16_t ScreenHeight = 200;
constexpr uint16_t FrameLimit = 900; // the counter's last value: 901 frames

struct Star
{
    int16_t x;
    int16_t y;
    int16_t z;
};

extern int16_t WaveTable[WaveLength];
extern uint16_t RowOffset[ScreenHeight];
extern Star Stars[StarCount];
extern uint16_t LastOffset[StarCount];
extern uint16_t DriftPhase;
extern uint16_t DepthPhase;
extern int16_t DriftOffset;
extern int16_t DepthOffset;
extern uint8_t PreviousVideoMode;
extern uint16_t FrameCounter;

// Set-up, once: phases and offsets, the wave table, the stars, the row table.
void InitStarfield();
void BuildWaveTable();
void ScatterStars();

// Saves the BIOS mode, sets mode 13h and loads the grey ramp.
void EnterGreyMode();

// Each frame, after WaitVerticalRetrace, in this order.
void EraseStars();
void DrawStars();
void AdvanceDrift();

// Once, after the last frame.
void RestoreVideoMode();

// The main sequence, from start to exit; returns the exit code.
int Run();

} // namespace starfield
