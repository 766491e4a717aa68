/*
 * Defines the global state that the plasma's routines share between frames.
 */
#include "plasma/plasma.hpp"

namespace plasma {

uint8_t SineTable[SineTableSize];
uint8_t PhaseA;
uint8_t PhaseB;
uint16_t FrameCounter;

} // namespace plasma
