// A generator of uniform integers. It is the same in every build, so one seed
// gives one star field wherever it runs.
#pragma once

#include <stdint.h>

void SeedRandom(uint32_t seed);

// An integer drawn uniformly from 0 to n - 1; n is at least 1.
uint16_t Random(uint16_t n);
