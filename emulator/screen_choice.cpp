#include "emulator/screen_choice.hpp"

namespace emulator {

std::unique_ptr<Screen> ChooseScreen()
{
    return std::make_unique<Screen>();
}

} // namespace emulator
