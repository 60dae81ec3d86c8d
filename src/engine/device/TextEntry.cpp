/*
 * Passes text entry calls on to SDL, which holds the on/off state; Begin sets the rectangle before
 * it starts entry, and Move sets it alone.
 */
#include "engine/device/TextEntry.h"

#include <SDL.h>

namespace Engine {
namespace {

void Place(const TextEntryArea& area)
{
    SDL_Rect rect { area.x, area.y, area.width, area.height };
    SDL_SetTextInputRect(&rect);
}

} // namespace

void TextEntry::Begin(const TextEntryArea& area)
{
    Place(area);
    SDL_StartTextInput();
}

void TextEntry::Move(const TextEntryArea& area)
{
    Place(area);
}

void TextEntry::End()
{
    SDL_StopTextInput();
}

bool TextEntry::IsActive()
{
    return SDL_IsTextInputActive() == SDL_TRUE;
}

} // namespace Engine
