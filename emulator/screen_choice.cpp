/*
 * Turns the VGA_SCREEN request into a screen object or a refusal. ChooseScreen matches the word
 * and asks Window() or TerminalScreen::Open(), which give null when they cannot serve;
 * ProgramScreen feeds it the environment and ends the process on a refusal. An empty request falls
 * through to a headless screen and so cannot be refused, while a named one is never swapped for
 * another.
 */
#include "emulator/screen_choice.hpp"

#ifdef EMULATOR_HAS_WINDOW_SCREEN
#include "emulator/screens/window_screen.hpp"
#endif
#include "emulator/screens/terminal_screen.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace emulator {

namespace {

std::unique_ptr<Screen> Window()
{
#ifdef EMULATOR_HAS_WINDOW_SCREEN
    return OpenWindowScreen();
#else
    return nullptr;
#endif
}

// Lets ChooseScreen tell apart the two reasons for a null Window(): no window code in this build,
// or no display to open.
constexpr bool WindowBuilt()
{
#ifdef EMULATOR_HAS_WINDOW_SCREEN
    return true;
#else
    return false;
#endif
}

ScreenChoice Refused(std::string_view request, std::string_view reason)
{
    return {nullptr, "VGA_SCREEN=" + std::string(request) + ": " + std::string(reason)};
}

} // namespace

ScreenChoice ChooseScreen(const char* request)
{
    const std::string_view wanted = request != nullptr ? request : "";
    if (wanted.empty()) {
        if (auto window = Window()) {
            return {std::move(window), {}};
        }
        if (auto terminal = TerminalScreen::Open()) {
            return {std::move(terminal), {}};
        }
        return {std::make_unique<HeadlessScreen>(), {}};
    }
    if (wanted == "window") {
        if (!WindowBuilt()) {
            return Refused(wanted, "this build has no window screen (install libsdl2-dev and "
                                   "build again)");
        }
        if (auto window = Window()) {
            return {std::move(window), {}};
        }
        return Refused(wanted, "no display server answers (DISPLAY, WAYLAND_DISPLAY)");
    }
    if (wanted == "terminal") {
        if (auto terminal = TerminalScreen::Open()) {
            return {std::move(terminal), {}};
        }
        return Refused(wanted, "standard output is not a terminal");
    }
    if (wanted == "none") {
        return {std::make_unique<HeadlessScreen>(), {}};
    }
    return Refused(wanted, "not a screen (window, terminal or none)");
}

std::unique_ptr<Screen> ProgramScreen()
{
    ScreenChoice choice = ChooseScreen(std::getenv("VGA_SCREEN"));
    if (!choice.screen) {
        // _Exit need not flush stdio buffers, so text already printed could be lost without this.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, choice.error.c_str());
        std::_Exit(ScreenUnavailableStatus);
    }
    // A member is not moved implicitly on return, and a unique_ptr cannot be copied.
    return std::move(choice.screen);
}

} // namespace emulator
