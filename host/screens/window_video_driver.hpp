// Starting SDL's video on a real display server, for the window screen.
#pragma once

#include "emulator/stop_request.hpp"

namespace host {

// SDL's video started on one of the real video drivers (X11, Wayland), and
// the run ended by `stop` when the X11 display connection is lost; false,
// with SDL shut down, when no display server answers.
bool StartRealVideoDriver(emulator::StopRequest& stop);

} // namespace host
