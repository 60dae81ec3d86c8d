/*
 * Shows an error text with one button in an SDL window and blocks until it is dismissed.
 * `ShowFailureWindow` makes sure that SDL video is running, and `ShowOpen` renders the texts,
 * computes the layout from their height and paints everything into a `Canvas` in memory. Only then
 * is the window created, so a failure while drawing leaves no window behind. `WaitForClose` runs
 * the event loop and copies the finished canvas to the window again whenever it is exposed.
 */
#include "engine/device/FailureWindow.h"

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/text/TextEngine.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int WindowWidth = 560; // pixels
constexpr int Padding = 28;
constexpr int ButtonWidth = 160;
constexpr int ButtonHeight = 52;
constexpr int ButtonGap = 24; // between the text and the button
constexpr int Border = 3;
constexpr float TextSize = 19;
constexpr float ButtonTextSize = 20;
constexpr int LargestHeight = 720; // a longer text shrinks to fit

constexpr uint32_t Cream = 0xfbf1dc;
constexpr uint32_t Plum = 0x241b3a;
constexpr uint32_t Gold = 0xffc23d;

// Lets a `unique_ptr` own the window, so that it is destroyed on each way out of `ShowOpen`,
// before the video subsystem may be shut down.
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

/// The picture of the window, 0xRRGGBB a pixel, rows from the top.
class Canvas {
public:
    Canvas(int width, int height)
        : _width(width)
        , _height(height)
        , _pixels(size_t(width) * size_t(height), Cream)
    {
    }

    void Fill(SDL_Rect area, uint32_t rgb)
    {
        // The area is clipped to the picture, so one that lies partly or wholly outside writes
        // nothing out of bounds.
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, _height); ++y)
            for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, _width); ++x)
                _pixels[size_t(y) * size_t(_width) + size_t(x)] = rgb;
    }

    /// Lays the text's premultiplied pixels over the picture, its box's top-left corner at (`left`, `top`).
    void Draw(const RenderedText& text, int left, int top)
    {
        // The rendered picture need not start at the corner of its text box; ImageX and ImageY are
        // its offset from there.
        const int originX = left + int(std::lround(text.ImageX));
        const int originY = top + int(std::lround(text.ImageY));
        for (int y = 0; y < text.Pixels.height; ++y)
            for (int x = 0; x < text.Pixels.width; ++x) {
                const int px = originX + x, py = originY + y;
                if (px < 0 || py < 0 || px >= _width || py >= _height)
                    continue;
                const uint8_t* source = text.Pixels.At(x, y);
                uint32_t& target = _pixels[size_t(py) * size_t(_width) + size_t(px)];
                // The source colour is already multiplied by its alpha, so only the old pixel is
                // scaled, by what the alpha leaves over. Adding 127 rounds the division to the
                // nearest value. For alpha 128, source 18 and old value 251, `keep` is 127 and the
                // result is 18 + (251 * 127 + 127) / 255 = 18 + 125 = 143.
                const unsigned keep = 255u - source[3];
                const auto channel = [&](int shift, uint8_t value) {
                    // The cap at 255 keeps a rounded-up sum from carrying into the neighbouring
                    // channel.
                    return std::min(255u, value + (((target >> shift) & 0xffu) * keep + 127u) / 255u) << shift;
                };
                target = channel(16, source[0]) | channel(8, source[1]) | channel(0, source[2]);
            }
    }

    void Show(SDL_Window* window) const
    {
        // Fetched anew each time, since SDL may replace a window's surface. It belongs to the
        // window and must not be freed here.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface)
            return;
        // This surface only borrows `_pixels`: freeing it leaves them alone, and the blit only
        // reads them, which is why the `const_cast` does no harm. RGB888 is 32 bits a pixel in
        // SDL, matching 0xRRGGBB in a uint32_t.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
            SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(_pixels.data()), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGB888),
            &SDL_FreeSurface);
        if (!picture)
            return;
        SDL_BlitSurface(picture.get(), nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window);
    }

private:
    int _width, _height;
    std::vector<uint32_t> _pixels;
};

TextSettings Settings(std::string_view text, TextStyle style, float width, float height)
{
    TextSettings settings;
    settings.Text = std::string(text);
    settings.Style = std::move(style);
    settings.RichText = false; // the text may hold paths and other outside words
    settings.Width = width;
    settings.Height = height;
    // A height of 0 leaves the text at its full size, so the caller can measure it; a positive
    // height is a box it must shrink into.
    settings.ShrinkToFit = height > 0;
    return settings;
}

bool Inside(SDL_Rect area, int x, int y)
{
    // The right and bottom edges are outside: for x = 200 and w = 160, the columns 200 to 359
    // count.
    return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}

/// Waits until the player closes the window.
void WaitForClose(SDL_Window* window, const Canvas& canvas, SDL_Rect button)
{
    const Uint32 id = SDL_GetWindowID(window);
    bool pressed = false;
    SDL_Event event;
    // SDL_WaitEvent returns 0 on an error, which ends the wait as closing the window would.
    while (SDL_WaitEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != id)
                break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                return;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                canvas.Show(window);
            break;
        case SDL_KEYDOWN:
            // A key pressed at once after the window was given the focus comes before the focus does, of no window.
            if ((event.key.windowID == id || event.key.windowID == 0)
                && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER
                    || event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_SPACE))
                return;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Only remembers where the press began. The button acts on release, and only if both
            // press and release fall on it, so the player can still slide off to cancel.
            pressed = event.button.windowID == id && Inside(button, event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (pressed && event.button.windowID == id && Inside(button, event.button.x, event.button.y))
                return;
            pressed = false;
            break;
        default:
            break;
        }
    }
}

bool ShowOpen(std::string_view title, std::string_view text, std::string_view buttonText)
{
    TextStyle sentence = TextStyle::OnCream(TextSize);
    sentence.Color = Color::FromHex(Plum);
    const float textWidth = float(WindowWidth - 2 * Padding);
    // 720 - 2 * 28 - 24 - 52 leaves 588 pixels for the text.
    const float roomForText = float(LargestHeight - 2 * Padding - ButtonGap - ButtonHeight);
    // The first pass measures the text at full size; only one taller than the room is rendered
    // again, shrunk to fit.
    auto body = TextEngine::Instance().Render(Settings(text, sentence, textWidth, 0));
    if (body->Layout.Height > roomForText)
        body = TextEngine::Instance().Render(Settings(text, sentence, textWidth, roomForText));
    // Rounded up so that the last line is not cut. A text 100.2 high takes 101 pixels, making the
    // window 56 + 101 + 24 + 52 = 233 high and putting the button's top at 233 - 28 - 52 = 153.
    const int textHeight = int(std::ceil(std::min(body->Layout.Height, roomForText)));
    const int height = 2 * Padding + textHeight + ButtonGap + ButtonHeight;

    TextStyle label = TextStyle::OnCream(ButtonTextSize);
    label.Weight = FontWeight::Black;
    label.Color = Color::FromHex(Plum);
    TextSettings labelSettings = Settings(buttonText, label, float(ButtonWidth), float(ButtonHeight));
    labelSettings.Align = TextAlign::Center;
    labelSettings.VerticalAlign = TextVerticalAlign::Middle;
    const auto labelPicture = TextEngine::Instance().Render(labelSettings);

    const SDL_Rect button { (WindowWidth - ButtonWidth) / 2, height - Padding - ButtonHeight, ButtonWidth,
        ButtonHeight };
    Canvas canvas(WindowWidth, height);
    canvas.Draw(*body, Padding, Padding);
    // Painted from back to front: the dark rectangle first, then a gold one 3 pixels smaller on
    // each side, which leaves the dark as a border, and the label on top.
    canvas.Fill(button, Plum);
    canvas.Fill({ button.x + Border, button.y + Border, button.w - 2 * Border, button.h - 2 * Border }, Gold);
    canvas.Draw(*labelPicture, button.x, button.y);

    // SDL needs a terminated string, which a `string_view` does not promise.
    const std::string caption(title);
    const std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED,
        SDL_WINDOWPOS_CENTERED, WindowWidth, height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP));
    if (!window)
        return false;
    SDL_RaiseWindow(window.get());
    canvas.Show(window.get());
    WaitForClose(window.get(), canvas, button);
    return true;
}

} // namespace

bool ShowFailureWindow(std::string_view title, std::string_view text, std::string_view button)
{
    // Video that was already running belongs to the rest of the program and is left on at the end;
    // only what was started here is shut down.
    const bool wasOpen = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasOpen && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    bool shown = false;
    try {
        shown = ShowOpen(title, text, button);
    } catch (const std::exception& error) {
        Log::Warning("Application", "the failure window cannot be drawn: {}", error.what());
    }
    if (!wasOpen)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

} // namespace Engine
