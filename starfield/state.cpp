/*
 * Defines the global state the starfield's routines share, all zero until the routines Run calls
 * fill it.
 */
#include "starfield/starfield.hpp"

namespace starfield {

int16_t WaveTable[WaveLength];
uint16_t RowOffset[ScreenHeight];
Star Stars[StarCount];
uint16_t LastOffset[StarCount];
uint16_t DriftPhase;
uint16_t DepthPhase;
int16_t DriftOffset;
int16_t DepthOffset;
uint8_t PreviousVideoMode;
uint16_t FrameCounter;

} // namespace starfield
