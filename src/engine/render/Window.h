#pragma once

#include "engine/render/Image.h"
#include "engine/render/ScreenLayout.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct SDL_Window;

namespace Engine {

class GlThread;

/// What the window is asked to be. The size is in window pixels; portrait 540 × 960 unless `--window WxH` says
/// otherwise.
struct WindowOptions {
    std::string title = "Morvane";
    int width = 540, height = 960;
    /// Render without showing anything (SDL's offscreen driver), as the drive tool and the tests do.
    bool offscreen = false;
    bool vsync = true;

    /// A window that shows nothing and waits for no vertical blank, for drawing that nobody watches live.
    static WindowOptions Offscreen(int width, int height)
    {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.vsync = false;
        return options;
    }
};

/// Thrown when no window and context can be made; the message starts with "no display".
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A window size in pixels, as `--window WxH` gives it; ParseWindowSize bounds it.
struct WindowSize {
    int width = 0, height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

/// Reads "WxH" ("720x1280"); nothing for anything else, a zero or a size above 16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

/// The game's one window and its OpenGL ES 3 context. A real window when a display is there, otherwise SDL's
/// offscreen driver; neither gives a WindowError. Owns SDL's video subsystem while it lives: make one per process.
/// Its context is current on its GL thread only (`Gl()`): every GL call goes there. Textures and buffers must not
/// outlive it (they check and leak quietly rather than call into a dead context).
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Re-reads the drawable size; call once a frame. True when the layout changed since the last call. Once the
    /// display is lost it asks the application to quit, as a closed window does, and changes nothing more.
    bool Refresh();
    /// True once the X server of a real window went away; the window then draws and shows nothing.
    bool IsDisplayLost() const;
    const ScreenLayout& Layout() const { return _layout; }
    /// Pixels per canvas unit: the scale art is rasterised at.
    float Scale() const { return _layout.scale; }
    bool IsOffscreen() const { return _offscreen; }
    std::string_view DriverName() const { return _driver; }

    void SetSize(int width, int height);
    /// Shows the frame drawn since the last call: the GL thread draws and shows it, and this returns when it did.
    void Present();
    /// The frame drawn so far (call before Present), rows from the top; waits for the GL thread to draw it.
    Image ReadPixels() const;
    /// ReadPixels into a PNG file; throws std::runtime_error naming the file when it cannot be written.
    void SaveScreenshot(const std::filesystem::path& file) const;

    /// For the input layer, which polls the same window's events.
    SDL_Window* Native() const { return _window; }
    /// The thread that makes this window's GL calls.
    GlThread& Gl() const { return *_gl; }

private:
    bool TryOpen(const WindowOptions& options, bool offscreen, std::string& failure);
    void Close();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GlThread> _gl;
    struct SwapJob;
    std::unique_ptr<SwapJob> _swap; // the frame's swap, handed to the GL thread each frame
    bool _offscreen = false;
    bool _displayLossHandled = false;
    std::string _driver;
    ScreenLayout _layout;
};

/// Counts the GL contexts made in this process; 0 while none lives. A GL object remembers the one it was made in
/// and frees itself only while that one still lives.
uint64_t GlContextGeneration();

} // namespace Engine
