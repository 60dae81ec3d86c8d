// Kept apart from the window tests: the X headers' Window and Display would clash with the engine's names there.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <string>

/// Destroys the SDL window's X window from a connection of its own, as a window manager or a tool would; false
/// when the window is not on X or the server cannot be reached.
bool DestroyFromAnotherXClient(SDL_Window* window, const std::string& display)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib)
        return false;
    const auto open = reinterpret_cast<Display* (*)(const char*)>(SDL_LoadFunction(xlib, "XOpenDisplay"));
    const auto destroy = reinterpret_cast<int (*)(Display*, Window)>(SDL_LoadFunction(xlib, "XDestroyWindow"));
    const auto sync = reinterpret_cast<int (*)(Display*, int)>(SDL_LoadFunction(xlib, "XSync"));
    const auto close = reinterpret_cast<int (*)(Display*)>(SDL_LoadFunction(xlib, "XCloseDisplay"));
    Display* other = open && destroy && sync && close ? open(display.c_str()) : nullptr;
    if (!other)
        return false;
    destroy(other, info.info.x11.window);
    sync(other, 0);
    close(other);
    return true;
}
