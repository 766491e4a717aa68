// The starfield's own main sequence, under another name, so that a test can
// run it on a machine of its choosing (the frame pacing tool uses it too).
#define main StarfieldMain
#include "starfield/main.cpp"
#undef main
