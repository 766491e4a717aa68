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
// What a key types in the what-if line: a digit, a capital, [ ] = or a
// space (0 for none), or the line's own keys (Enter, Esc, Backspace).
char CharacterOf(const SDL_Keysym& key);
console::EditKey EditKeyOf(const SDL_Keysym& key);

} // namespace host
