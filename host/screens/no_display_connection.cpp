// A window screen built without Xlib to hand: SDL's own handling stands.
#include "host/screens/display_connection.hpp"

namespace host {

void EndRunWhenDisplayConnectionIsLost(emulator::StopRequest& stop)
{
    (void)stop;
}

bool DisplayRefusedTheWindow()
{
    return false;
}

std::optional<int> XConnectionOf(SDL_Window* window)
{
    (void)window;
    return std::nullopt;
}

} // namespace host
