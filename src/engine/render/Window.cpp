#include "engine/render/Window.h"

#include "engine/base/Log.h"
#include "engine/base/NumberParse.h"
#include "engine/device/Application.h"
#include "engine/render/GlThread.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

uint64_t g_contextGeneration = 0;
uint64_t g_contextsMade = 0;
std::atomic<bool> g_displayLost = false;

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib ends the process with exit() when the X server goes away, from inside whatever call noticed it; the game's
// statics then die under a running scene. These two handlers keep the process alive instead: Xlib marks the
// connection dead (every later call on it returns at once) and the next frame ends the game as a closed window does.
// They are looked up in the Xlib that SDL loaded, so the game links no X library of its own.
using UnlockDisplay = int (*)(Display*);
UnlockDisplay g_unlockDisplay = nullptr;

int HearDisplayLost(Display* display)
{
    g_displayLost = true;
    // Before it calls this, Xlib takes the display's lock for the thread that noticed, and it never gives it back
    // (that thread's exit handlers may then still use the display). The GL thread notices in its swap; the main
    // thread's next pump of events, and the process's end, would then wait for it for ever. Given back here, the
    // dead connection answers every thread at once, as it does the one that noticed.
    if (g_unlockDisplay)
        g_unlockDisplay(display);
    return 0;
}

void KeepRunningAfterDisplayLost(Display*, void*)
{
    g_displayLost = true;
}

// Xlib's own answer to an error that no call was ready for (a drawable destroyed under the game by another client,
// say) is to print it and exit(). The game ends instead as a closed window does, saving first; the connection is
// left alone from then on, as a lost one is. Only the flag is touched here: the handler runs on whichever thread
// read the error, the GL thread's swap included.
std::atomic<int> g_xError = 0;

int HearXError(Display*, XErrorEvent* error)
{
    int none = 0;
    g_xError.compare_exchange_strong(none, error->error_code ? error->error_code : -1);
    g_displayLost = true;
    return 0;
}

void WatchDisplay(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    using SetExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);
    static void* const xlib = SDL_LoadObject("libX11.so.6");
    const auto setHandler = reinterpret_cast<SetHandler>(xlib ? SDL_LoadFunction(xlib, "XSetIOErrorHandler") : nullptr);
    const auto setExitHandler
        = reinterpret_cast<SetExitHandler>(xlib ? SDL_LoadFunction(xlib, "XSetIOErrorExitHandler") : nullptr);
    if (!setHandler || !setExitHandler) {
        Log::Warning("Window", "this Xlib cannot outlive its display: losing it ends the game at once");
        return;
    }
    if (const auto setErrorHandler
        = reinterpret_cast<SetErrorHandler>(xlib ? SDL_LoadFunction(xlib, "XSetErrorHandler") : nullptr))
        setErrorHandler(HearXError);
    g_unlockDisplay = reinterpret_cast<UnlockDisplay>(SDL_LoadFunction(xlib, "XUnlockDisplay"));
    setHandler(HearDisplayLost);
    setExitHandler(info.info.x11.display, KeepRunningAfterDisplayLost, nullptr);
}
#else
void WatchDisplay(SDL_Window*)
{
}
#endif

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

/// Shows the frame drawn: SDL swaps the window's buffers on the thread where its context is current.
struct Window::SwapJob final : GlThread::Job {
    SDL_Window* window = nullptr;
    void Run() override { SDL_GL_SwapWindow(window); }
};

uint64_t GlContextGeneration()
{
    return g_contextGeneration;
}

std::optional<WindowSize> ParseWindowSize(std::string_view text)
{
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view digits) -> std::optional<int> {
        const auto value = ParseNumber<int>(digits);
        if (!value || *value <= 0 || *value > 16384)
            return std::nullopt;
        return value;
    };
    const auto width = number(text.substr(0, cross));
    const auto height = number(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return WindowSize { *width, *height };
}

Window::Window(const WindowOptions& options)
{
    std::string failures;
    const bool tryReal = !options.offscreen && HasDisplay();
    if (tryReal && TryOpen(options, false, failures))
        return;
    if (TryOpen(options, true, failures)) {
        if (tryReal)
            Log::Warning("Window", "no window on the display ({}); drawing off screen", failures);
        else if (!options.offscreen)
            Log::Warning("Window", "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): drawing off screen");
        return;
    }
    throw WindowError("no display: " + failures);
}

Window::~Window()
{
    Close();
}

bool Window::TryOpen(const WindowOptions& options, bool offscreen, std::string& failure)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure += (failure.empty() ? "" : "; ") + std::string(SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (offscreen ? 0 : SDL_WINDOW_RESIZABLE);
    _window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (_window)
        _context = SDL_GL_CreateContext(_window);
    if (!_window || !_context) {
        failure += (failure.empty() ? "" : "; ") + std::string(SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    _offscreen = offscreen;
    if (!offscreen)
        WatchDisplay(_window);
    _driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // From here on the context is current on the GL thread only.
    SDL_GL_MakeCurrent(_window, nullptr);
    try {
        _gl = std::make_unique<GlThread>(_window, _context);
    } catch (const std::system_error& error) {
        failure += (failure.empty() ? "" : "; ") + std::string("its drawing thread cannot start: ") + error.what();
        Close();
        return false;
    }
    _swap = std::make_unique<SwapJob>();
    _swap->window = _window;
    g_contextGeneration = ++g_contextsMade;
    Refresh();
    return true;
}

void Window::Close()
{
    if (IsDisplayLost()) {
        // The context, the window and the video system all talk to the gone server: the process's end frees them.
        g_contextGeneration = 0;
        // Its GL thread stays asleep, held for the process's end like the rest.
        static std::vector<std::unique_ptr<GlThread>>* const abandoned = new std::vector<std::unique_ptr<GlThread>>;
        if (_gl)
            abandoned->push_back(std::move(_gl));
        _context = nullptr;
        _window = nullptr;
        return;
    }
    // What was handed to the GL thread runs before the context goes.
    _gl.reset();
    if (_context) {
        g_contextGeneration = 0;
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsDisplayLost() const
{
    return !_offscreen && g_displayLost;
}

bool Window::Refresh()
{
    if (IsDisplayLost()) {
        if (!_displayLossHandled) {
            _displayLossHandled = true;
#if defined(SDL_VIDEO_DRIVER_X11)
            if (const int code = g_xError.load())
                Log::Warning("Window",
                    "the display reported an error (X error code {}): the game ends as if its "
                    "window were closed",
                    code);
            else
#endif
                Log::Warning("Window", "the display is gone: the game ends as if its window were closed");
            Application::Handle(WindowChange::CloseRequested);
        }
        return false;
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    const ScreenLayout layout = ScreenLayout::ForWindow(width, height);
    if (layout == _layout)
        return false;
    _layout = layout;
    return true;
}

void Window::SetSize(int width, int height)
{
    if (!_offscreen) {
        SDL_SetWindowSize(_window, width, height);
        Refresh();
        return;
    }
    // The offscreen driver keeps its drawing surface at the first size: move the context to a new window.
    SDL_Window* resized
        = SDL_CreateWindow(SDL_GetWindowTitle(_window), 0, 0, width, height, SDL_GetWindowFlags(_window));
    std::string failure;
    if (resized)
        _gl->Call([&] {
            if (SDL_GL_MakeCurrent(resized, _context) == 0)
                return;
            failure = SDL_GetError();
            SDL_GL_MakeCurrent(_window, _context);
        });
    else
        failure = SDL_GetError();
    if (!failure.empty()) {
        Log::Error("Window", "cannot resize the offscreen window to {}x{}: {}", width, height, failure);
        if (resized)
            SDL_DestroyWindow(resized);
        return;
    }
    SDL_DestroyWindow(_window);
    _window = resized;
    _swap->window = resized;
    Refresh();
}

void Window::Present()
{
    // The frame's GL work runs now, while this thread waits: the GL thread and this one never call Xlib at once.
    if (!IsDisplayLost())
        _gl->Wait(_gl->Hand(*_swap, true));
}

Image Window::ReadPixels() const
{
    Image image;
    image.width = _layout.windowWidth;
    image.height = _layout.windowHeight;
    image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
    _gl->Call([&] {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    });
    // GL reads bottom row first.
    const size_t stride = size_t(image.width) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* top = image.pixels.data() + size_t(y) * stride;
        uint8_t* bottom = image.pixels.data() + size_t(image.height - 1 - y) * stride;
        std::copy(top, top + stride, row.data());
        std::copy(bottom, bottom + stride, top);
        std::copy(row.data(), row.data() + stride, bottom);
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

void Window::SaveScreenshot(const std::filesystem::path& file) const
{
    SavePng(ReadPixels(), file);
}

} // namespace Engine
