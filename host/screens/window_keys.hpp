// The window's keys: F11, or Enter with Alt, switches full screen on and
// off; the front panel has its keys. No other key does anything: the
// program reads none.
#pragma once

#include "console/front_panel.hpp"

#include <SDL.h>

#include <optional>

namespace host {

bool IsFullScreenKey(const SDL_Keysym& key);
std::optional<console::PanelKey> PanelKeyOf(const SDL_Keysym& key);

} // namespace host
