#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Engine;

TEST(Window, OpensOffScreenWithAGles3Context)
{
    WindowOptions options;
    options.offscreen = true;
    options.width = 300;
    options.height = 400;
    Window window(options);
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
        WindowOptions options;
        options.offscreen = true;
        Window window(options);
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
