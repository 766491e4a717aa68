#include "emulator/screen_choice.hpp"

#ifdef EMULATOR_HAS_WINDOW_SCREEN
#include "emulator/screens/window_screen.hpp"
#endif
#include "emulator/screens/terminal_screen.hpp"

#include <cstdlib>

namespace emulator {

std::unique_ptr<Screen> ChooseScreen()
{
#ifdef EMULATOR_HAS_WINDOW_SCREEN
    if (auto window = OpenWindowScreen()) {
        return window;
    }
#endif
    // Standard output is a terminal: draw there.
    if (auto terminal = TerminalScreen::Open(ColourDepthFor(std::getenv("COLORTERM")))) {
        return terminal;
    }
    return std::make_unique<HeadlessScreen>();
}

} // namespace emulator
