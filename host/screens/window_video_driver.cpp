#include "host/screens/window_video_driver.hpp"

#include "host/screens/display_connection.hpp"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// Only drivers that show something on a desktop: SDL would otherwise fall
// back to its invisible offscreen and dummy drivers.
// Each is tried only where its server announces itself, so that a host
// without one stays quiet (the Wayland client library complains otherwise).
struct VideoDriver
{
    const char* name;
    const char* announced_by;
};
constexpr std::array<VideoDriver, 2> RealVideoDrivers{
    {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}}};

bool Announced(const VideoDriver& driver)
{
    const char* value = std::getenv(driver.announced_by);
    return value != nullptr && *value != '\0';
}

} // namespace

bool StartRealVideoDriver(emulator::StopRequest& stop)
{
    // Ctrl-C keeps its default meaning: the run ends at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The picture is drawn on the CPU into the window's own buffer, which
    // the X11 driver hands over through shared memory as soon as it is
    // drawn (pacing comes from the emulated beam, not the host's vsync). It
    // stays cheap this way on hosts whose OpenGL is itself a software
    // rasteriser (where it costs several times more and cannot keep 70
    // frames a second).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (const VideoDriver& driver : RealVideoDrivers) {
        if (!Announced(driver)) {
            continue;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.name, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            continue;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        if (current != nullptr && std::strcmp(current, driver.name) == 0) {
            if (std::strcmp(current, "x11") == 0) {
                EndRunWhenDisplayConnectionIsLost(stop);
            }
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Quit();
    return false;
}

} // namespace host
