// What the DOS check programs run, shared with the host tests that run the
// same on the emulated PC: the effects' set-up and a chosen number of
// frames, the names of the files the programs write, and the time of day
// both sides fix for the starfield's seed. Plain data and calls into the
// effects: it builds for DOS and for the host alike.
#pragma once

#include "display/pc.hpp"

#include <stdint.h>

namespace checks {

constexpr uint16_t PlasmaFrames = 37;
constexpr uint16_t StarfieldFrames = 75;
constexpr pc::TimeOfDay FixedTimeOfDay = {12, 34, 56, 78};

// Written by PLDUMP.COM and SFDUMP.COM.
constexpr const char* PlasmaSineFile = "PLSINE.BIN";
constexpr const char* PlasmaDacFile = "PLDAC.BIN";
constexpr const char* PlaneFiles[4] = {"PLANE0.BIN", "PLANE1.BIN", "PLANE2.BIN", "PLANE3.BIN"};
constexpr const char* WaveFile = "SFWAVE.BIN";
constexpr const char* StarfieldDacFile = "SFDAC.BIN";
constexpr const char* Mode13hFile = "SFVRAM.BIN";

// Written by SHOW.COM when each picture is drawn and held.
constexpr const char* PlasmaShownFile = "PLREADY.TXT";
constexpr const char* StarfieldShownFile = "SFREADY.TXT";

// The unchained mode, the plasma set up, PlasmaFrames frames drawn.
void RunPlasmaFrames();
// Mode 13h and the grey ramp, the stars set up, StarfieldFrames frames drawn
// (each after a vertical retrace, as the program draws them).
void RunStarfieldFrames();

} // namespace checks
