// A build without SDL2: no window screen.
#include "host/screens/window_screen.hpp"

namespace host {

std::unique_ptr<console::Outlet> OpenWindowScreen(emulator::StopRequest& stop)
{
    (void)stop;
    return nullptr;
}

bool WindowScreenBuilt()
{
    return false;
}

} // namespace host
