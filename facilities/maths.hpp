// The floating-point facilities the effects take as given for their set-up
// tables. The host build serves them from the C library; a build for a
// machine without a coprocessor links its own.
#pragma once

#include <stdint.h>

constexpr double Pi = 3.14159265358979323846;

double Sine(double x);
double Cosine(double x);
double Exponential(double x);

// Nearest integer, halves away from zero.
int32_t RoundToNearest(double x);
