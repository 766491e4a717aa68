#include "host/screens/window_keys.hpp"

namespace host {

bool IsFullScreenKey(const SDL_Keysym& key)
{
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

std::optional<console::PanelKey> PanelKeyOf(const SDL_Keysym& key)
{
    using console::PanelKey;
    switch (key.sym) {
    case SDLK_TAB:
        return PanelKey::ToggleXray;
    case SDLK_SPACE:
        return PanelKey::PauseResume;
    case SDLK_RIGHT:
    case SDLK_PERIOD:
        return PanelKey::Step;
    case SDLK_LEFT:
    case SDLK_COMMA:
        return PanelKey::StepBack;
    case SDLK_s:
        return PanelKey::SaveState;
    default:
        return std::nullopt;
    }
}

} // namespace host
