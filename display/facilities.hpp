// The general facilities the effects take as given: floating-point functions
// for their set-up tables and a generator of uniform integers. The host build
// serves the maths from the C library; another build links its own.
#pragma once

#include <stdint.h>

constexpr double Pi = 3.14159265358979323846;

double Sine(double x);
double Cosine(double x);
double Exponential(double x);

// Nearest integer, halves away from zero.
int32_t RoundToNearest(double x);

// The generator is the same in every build, so one seed gives one field.
void SeedRandom(uint32_t seed);

// An integer drawn uniformly from 0 to n - 1; n is at least 1.
uint16_t Random(uint16_t n);
