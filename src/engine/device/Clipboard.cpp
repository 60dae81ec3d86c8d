#include "engine/device/Clipboard.h"

#include <SDL.h>

namespace Engine {
namespace {

std::string& LocalText()
{
    static std::string text;
    return text;
}

} // namespace

std::string Clipboard::GetText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return LocalText();
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void Clipboard::SetText(std::string_view text)
{
    LocalText() = std::string(text);
    // Without a clipboard of its own a video driver keeps the text inside SDL, so this only fails before start.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_SetClipboardText(LocalText().c_str());
}

} // namespace Engine
