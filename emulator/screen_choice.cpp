#include "emulator/screen_choice.hpp"

#include "emulator/screens/terminal_screen.hpp"

#include <cstdlib>

namespace emulator {

std::unique_ptr<Screen> ChooseScreen()
{
    // Standard output is a terminal: draw there.
    if (auto terminal = TerminalScreen::Open(ColourDepthFor(std::getenv("COLORTERM")))) {
        return terminal;
    }
    return std::make_unique<Screen>();
}

} // namespace emulator
