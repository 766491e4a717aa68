// Colours as a terminal takes them: 24-bit where the terminal says it can
// show them, else the nearest entry of the 256-colour palette.
#pragma once

#include "emulator/frame.hpp"

#include <cstdint>
#include <string>

namespace host {

enum class ColourDepth : uint8_t
{
    TrueColour,
    Palette256
};

// From the value of COLORTERM (null when unset).
ColourDepth ColourDepthFor(const char* colorterm);

// A colour as the terminal shows it: 0xRRGGBB, or a palette index.
uint32_t TerminalColour(emulator::Rgb colour, ColourDepth depth);

// Appends the select-graphic-rendition parameters for `colour` as the
// foreground or background, e.g. "38;2;255;0;0" or "48;5;196".
void AppendColourParameters(std::string& out, uint32_t colour, bool foreground, ColourDepth depth);

void AppendNumber(std::string& out, unsigned number);

} // namespace host
