#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/base/NoThreadStarts.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/ScreenSleep.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

bool DestroyFromAnotherXClient(SDL_Window* window, const std::string& display);

namespace {

using namespace Engine;

TEST(Window, AWindowWhoseDrawingThreadCannotStartIsAWindowErrorThatSaysSo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string message;
            {
                Testing::NoThreadStarts none;
                try {
                    Window window(RenderTest::OffscreenWindow());
                } catch (const WindowError& error) {
                    message = error.what();
                }
            }
            // Nothing of the refused window is left to hold the next one back.
            Window window(RenderTest::OffscreenWindow());
            std::exit(message.find("drawing thread cannot start") != std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Window, OpensOffScreenWithAGles3Context)
{
    Window window(RenderTest::OffscreenWindow(300, 400));
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_EQ(window.DriverName(), "offscreen");
    EXPECT_EQ(window.Layout().windowWidth, 300);
    EXPECT_EQ(window.Layout().windowHeight, 400);
    EXPECT_NE(GlContextGeneration(), 0u);
}

TEST(Window, SaysNoDisplayWhenNoDriverCanOpenOne)
{
    // The environment's driver choice wins over the engine's, so a driver that does not exist fails both tries.
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    try {
        Window window(RenderTest::OffscreenWindow());
        ADD_FAILURE() << "a window opened";
    } catch (const WindowError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("no display", 0), 0u) << error.what();
    }
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(GlContextGeneration(), 0u);
}

TEST(Window, SaysSoWhenAskedForARealWindowWithoutADisplay)
{
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](Log::Level level, std::string_view, std::string_view message) {
        if (level == Log::Level::Warning)
            warnings.emplace_back(message);
    });
    {
        Window window(WindowOptions {});
        EXPECT_TRUE(window.IsOffscreen());
    }
    Log::RemoveSink(sink);
    if (!display.empty())
        ::setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty())
        ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("no display", 0), 0u) << warnings[0];
}

class WindowPictures : public RenderTest::RenderFixture { };

/// An X server of the test's own, on a display number it picks; gone when killed or destroyed.
class OwnXServer {
public:
    OwnXServer()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const std::string displayFd = std::to_string(fds[1]);
        char* arguments[] = { const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"),
            const_cast<char*>(displayFd.c_str()), const_cast<char*>("-screen"), const_cast<char*>("0"),
            const_cast<char*>("540x960x24"), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (::posix_spawnp(&_pid, "Xvfb", &actions, nullptr, arguments, environ) != 0)
            _pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        char number[16] = {};
        if (_pid && ::read(fds[0], number, sizeof(number) - 1) > 0)
            _display = ":" + std::string(number, std::strcspn(number, "\n"));
        ::close(fds[0]);
    }
    ~OwnXServer() { Kill(); }
    const std::string& Display() const { return _display; }
    void Kill()
    {
        if (_pid == 0)
            return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
        _pid = 0;
    }

private:
    pid_t _pid = 0;
    std::string _display;
};

/// In a child of its own (the lost display leaves SDL's video system behind for the process's end to free): a real
/// window on an X server of its own, which `play` kills and then plays on; the child ends with 0 when `play` says the
/// game ended, and when nothing after the loss, the process's end included, waited for the gone server.
[[noreturn]] void PlayOnALostDisplay(const std::function<bool(Window&, OwnXServer&)>& play)
{
    ::alarm(30); // a wait for ever ends the child with SIGALRM
    OwnXServer server;
    if (server.Display().empty())
        std::_Exit(0); // no X server to lose here
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    bool ended = false;
    {
        WindowOptions options;
        options.vsync = false;
        Window window(options);
        if (window.IsOffscreen() || window.DriverName() != "x11")
            std::_Exit(3);
        ended = play(window, server);
    } // and closing it after the loss touches the gone server no more
    if (!ended)
        std::_Exit(4);
    std::exit(0);
}

/// Plays frames (events pumped, the window refreshed and presented) until the window finds its display lost, for
/// two seconds at most, then one more; true when the loss was found and the game asked to end as a closed window does.
bool FramesEndTheGame(Window& window)
{
    for (int i = 0; i < 200 && !window.IsDisplayLost(); ++i) {
        SDL_PumpEvents();
        window.Refresh();
        window.Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    window.Refresh();
    window.Present();
    return window.IsDisplayLost() && Application::IsQuitRequested();
}

TEST(Window, ARealWindowWhoseDisplayGoesAwayEndsTheGameAsAClosedWindowDoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayOnALostDisplay([](Window& window, OwnXServer& server) {
        window.Present();
        server.Kill();
        // Xlib notices while SDL polls: without its handlers it would end the process right there, with 1.
        return FramesEndTheGame(window);
    }),
        ::testing::ExitedWithCode(0), "");
}

TEST(Window, AWindowDestroyedByAnotherClientEndsTheGameAsAClosedWindowDoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Another client (a window manager, a tool) destroys the game's window: the swaps and events that follow get X
    // errors, which Xlib's default handler answers by ending the process with 1, unsaved.
    EXPECT_EXIT(PlayOnALostDisplay([](Window& window, OwnXServer& server) {
        window.Present();
        if (!DestroyFromAnotherXClient(window.Native(), server.Display())) {
            server.Kill();
            std::_Exit(5);
        }
        const bool ended = FramesEndTheGame(window);
        server.Kill(); // the child's end leaves it running otherwise
        return ended;
    }),
        ::testing::ExitedWithCode(0), "");
}

/// Pumps the window system's events until `window` holds the keyboard, for a second at most.
bool HoldsTheKeyboard(SDL_Window* window)
{
    for (int i = 0; i < 100 && SDL_GetKeyboardFocus() != window; ++i) {
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return SDL_GetKeyboardFocus() == window;
}

TEST(Window, APressInAWindowThatLacksTheKeyboardHandsItTheKeyboard)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two games on one bare X server: the window shown last holds the keys, and without a window manager a tap in the
    // other window's text field left them there, so that what was typed went to the wrong game.
    EXPECT_EXIT(
        [] {
            ::alarm(30);
            OwnXServer server;
            if (server.Display().empty())
                std::_Exit(0); // no X server here
            ::setenv("DISPLAY", server.Display().c_str(), 1);
            int code = 0;
            {
                WindowOptions options;
                options.vsync = false;
                Window window(options);
                if (window.IsOffscreen() || window.DriverName() != "x11") {
                    server.Kill();
                    std::_Exit(3);
                }
                SDL_Window* other = SDL_CreateWindow("other game", 0, 0, 100, 100, SDL_WINDOW_SHOWN);
                SDL_SetWindowInputFocus(other);
                if (!other || !HoldsTheKeyboard(other)) {
                    code = 6;
                } else {
                    SDL_Event press {};
                    press.type = SDL_MOUSEBUTTONDOWN;
                    press.button.windowID = SDL_GetWindowID(window.Native());
                    press.button.button = SDL_BUTTON_LEFT;
                    press.button.x = 270;
                    press.button.y = 480;
                    Input::HandleSdlEvent(press);
                    code = HoldsTheKeyboard(window.Native()) ? 0 : 7;
                }
                if (other)
                    SDL_DestroyWindow(other);
            }
            server.Kill(); // std::exit leaves it running otherwise
            std::exit(code);
        }(),
        ::testing::ExitedWithCode(0), "");
}

TEST(Window, ADisplayLostInTheSwapLeavesTheNextFramesInputFree)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The GL thread's swap is what notices here; then the main thread pumps the window's events, tells the system
    // about the screen saver and the clipboard, and ends the process, and none of it may wait for the gone server.
    EXPECT_EXIT(PlayOnALostDisplay([](Window& window, OwnXServer& server) {
        Input::Install();
        window.Present();
        server.Kill();
        for (int i = 0; i < 500 && !window.IsDisplayLost(); ++i) {
            window.Present();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!window.IsDisplayLost())
            std::_Exit(0); // this driver's swap never talks to the server
        Input::BeginFrame();
        ScreenSleep::SetAllowed(true);
        Clipboard::SetText("after");
        window.Refresh();
        window.Present();
        return Application::IsQuitRequested();
    }),
        ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowPictures, SavesTheFrameAsAPngWithBarsOutsideTheCanvas)
{
    window->SetSize(800, 600); // landscape: bars on the sides
    if (window->Layout().windowWidth != 800)
        GTEST_SKIP() << "this video driver cannot resize";
    renderer->SetClearColor(Color { 0, 0, 1, 1 });
    renderer->SetBarColor(Color { 1, 0, 0, 1 });
    renderer->Render();
    const auto file = std::filesystem::path(testing::TempDir()) / ("shot-" + std::to_string(::getpid()) + ".png");
    window->SaveScreenshot(file);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, 800);
    ASSERT_EQ(rgba->h, 600);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3> { p[0], p[1], p[2] };
    };
    EXPECT_RGB(pixel(10, 300), 255, 0, 0);
    EXPECT_RGB(pixel(400, 300), 0, 0, 255);
    EXPECT_RGB(pixel(790, 300), 255, 0, 0);
    SDL_FreeSurface(rgba);
    std::filesystem::remove(file);

    EXPECT_THROW(window->SaveScreenshot("/nonexistent-folder/x.png"), std::runtime_error);
}

} // namespace
