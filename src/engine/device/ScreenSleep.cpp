#include "engine/device/ScreenSleep.h"

#include <SDL.h>

namespace Engine {

void ScreenSleep::SetAllowed(bool allowed)
{
    // The hint covers a video system started later; the calls cover one already running.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, allowed ? "1" : "0");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool ScreenSleep::IsAllowed()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return SDL_IsScreenSaverEnabled() == SDL_TRUE;
    return SDL_GetHintBoolean(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, SDL_FALSE) == SDL_TRUE;
}

} // namespace Engine
