// Scan-out: how the adapter turns video memory into a picture. The CRT
// controller's address counter walks the planes row by row; the attribute
// controller and the DAC turn the bytes it fetches into colours.
#pragma once

#include "emulator/frame.hpp"
#include "emulator/scanout_record.hpp"
#include "emulator/vga_dac.hpp"

namespace emulator {

class Vga;

// A graphics picture's shape, taken from the registers at the start of a
// frame and kept to its end: a register written mid-frame changes what the
// rows fetched after it show, never how many pixels they hold.
struct GraphicsLayout
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned lines_per_row = 1;   // scan lines that show one row of pixels
    unsigned clocks_per_row = 0;  // character clocks fetched for each row
    bool pixel_per_plane = false; // 256 colours: each plane gives one pixel
};

GraphicsLayout LayoutOf(const Vga& vga);

// Sizes a graphics frame for `layout`; allocates only when the size changes.
void BeginGraphicsFrame(const GraphicsLayout& layout, Frame& frame);

// Fetches row `row` of a graphics picture from video memory as it is now,
// at emulated `time`, and records what it fetched in the frame.
void ScanGraphicsRow(const Vga& vga, const GraphicsLayout& layout, unsigned row, Frame& frame,
                     Picoseconds time);

// The whole text screen and its cursor, as video memory holds them at `time`.
void ScanText(const Vga& vga, Frame& frame, Picoseconds time);

// The colour a DAC entry shows: its six-bit levels expanded to eight.
Rgb ColourOf(const DacEntry& entry);

// The DAC's colours as they stand now, for graphics and for text.
void ScanColours(const Vga& vga, Frame& frame);

// The whole picture, text or graphics, and its colours as they stand at
// `time`, every row fetched at once.
void ScanWholePicture(const Vga& vga, Frame& frame, Picoseconds time);

} // namespace emulator
