/*
 * Turns a request string into an opened outlet or a one-line reason. With no request it tries
 * window, then terminal, and settles for an outlet without a picture, so that path cannot be
 * refused. A named request is tried alone and never falls back to another screen; failure leaves
 * the screen null and fills the error.
 */
#include "host/screen_choice.hpp"

#include "host/screens/terminal_screen.hpp"
#include "host/screens/window_screen.hpp"
#include "process/printable.hpp"

#include <string_view>

namespace host {

namespace {

ScreenChoice Refused(std::string_view request, std::string_view reason)
{
    return {nullptr, "VGA_SCREEN=" + process::Printable(request) + ": " + std::string(reason)};
}

} // namespace

ScreenChoice ChooseScreen(const char* request, emulator::StopRequest& stop)
{
    // A string_view must not be built from a null pointer, so an unset request becomes an empty
    // one.
    const std::string_view wanted = request != nullptr ? request : "";
    if (wanted.empty()) {
        if (auto window = OpenWindowScreen(stop)) {
            return {std::move(window), {}};
        }
        // A refusal is dropped here because nobody asked for the terminal by name; the named
        // request below reports it.
        if (TerminalOpening terminal = TerminalScreen::Open(); terminal.screen) {
            return {std::move(terminal.screen), {}};
        }
        return {std::make_unique<console::NoOutlet>(), {}};
    }
    if (wanted == "window") {
        // Tested before opening, so that a build without windows is not reported as a missing
        // display server.
        if (!WindowScreenBuilt()) {
            return Refused(wanted, "this build has no window screen (install libsdl2-dev and "
                                   "build again)");
        }
        if (auto window = OpenWindowScreen(stop)) {
            return {std::move(window), {}};
        }
        return Refused(wanted, "no display server answers (DISPLAY, WAYLAND_DISPLAY)");
    }
    if (wanted == "terminal") {
        TerminalOpening terminal = TerminalScreen::Open();
        if (terminal.screen) {
            return {std::move(terminal.screen), {}};
        }
        return Refused(wanted, terminal.refusal);
    }
    if (wanted == "none") {
        return {std::make_unique<console::NoOutlet>(), {}};
    }
    return Refused(wanted, "not a screen (window, terminal or none)");
}

} // namespace host
