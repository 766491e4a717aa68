/*
 * Reads one SDL key press in several independent ways. WindowScreen::Handle tests for the
 * full-screen switch first and queues any other press with its panel command, character and
 * editing key together, so S carries both SaveState and 'S'. Nothing here keeps state between
 * presses.
 */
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
    case SDLK_i:
        return PanelKey::WhatIf;
    case SDLK_DOWN:
    case SDLK_l:
        return PanelKey::StepLine;
    case SDLK_w:
        return PanelKey::StepStore;
    case SDLK_f:
        return PanelKey::FrameDiagram;
    default:
        return std::nullopt;
    }
}

char CharacterOf(const SDL_Keysym& key)
{
    // Shift is not in the mask, so a shifted letter still types its capital.
    if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
        return 0;
    }
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        return static_cast<char>('0' + (key.sym - SDLK_0));
    }
    // SDL's letter codes are the lower-case ones, with or without Shift: SDLK_c is two past SDLK_a
    // and gives 'C'.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return static_cast<char>('A' + (key.sym - SDLK_a));
    }
    // SDL numbers keypad 0 after keypad 9, not before 1, so it falls outside this range and has
    // its own case below.
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) {
        return static_cast<char>('1' + (key.sym - SDLK_KP_1));
    }
    switch (key.sym) {
    case SDLK_KP_0:
        return '0';
    case SDLK_LEFTBRACKET:
        return '[';
    case SDLK_RIGHTBRACKET:
        return ']';
    case SDLK_EQUALS:
    case SDLK_KP_EQUALS:
        return '=';
    case SDLK_SPACE:
        return ' ';
    default:
        return 0;
    }
}

console::EditKey EditKeyOf(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return console::EditKey::Apply;
    case SDLK_ESCAPE:
        return console::EditKey::Cancel;
    case SDLK_BACKSPACE:
        return console::EditKey::Erase;
    default:
        return console::EditKey::None;
    }
}

} // namespace host
