#pragma once

#include "OffscreenWindow.h"
#include "SourceDir.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace RenderTest {

/// An off-screen 540 × 960 window (a canvas of 1080 × 1920 units at half scale) and its renderer, cleared to
/// black so that drawn colours read back exactly.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Engine::Window>(OffscreenWindow(540, 960));
        renderer = std::make_unique<Engine::Renderer>(*window);
        renderer->SetClearColor(Engine::Color::Black());
    }

    void TearDown() override
    {
        renderer.reset();
        window.reset();
    }

    /// Renders and reads the colour at a point of the canvas (units, origin lower left).
    void Frame()
    {
        renderer->Render();
        image = window->ReadPixels();
    }
    std::array<int, 3> At(float x, float y) const
    {
        const glm::vec2 pixel = window->Layout().CanvasToPixel({ x, y });
        const int px = int(pixel.x), py = image.height - 1 - int(pixel.y);
        const uint8_t* p = image.At(px, py);
        return { p[0], p[1], p[2] };
    }
    /// Saves the last frame where MORVANE_PICTURES points, for a person to look at.
    void Keep(const std::string& name) const
    {
        if (const char* folder = std::getenv("MORVANE_PICTURES"))
            Engine::SavePng(image, std::filesystem::path(folder) / (name + ".png"));
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    Engine::Image image;
};

inline std::filesystem::path SourceDir()
{
    return MorvaneSourceDir();
}

} // namespace RenderTest

#define EXPECT_RGB(actual, r, g, b)                                                                                    \
    do {                                                                                                               \
        const auto rgb_ = (actual);                                                                                    \
        EXPECT_NEAR(rgb_[0], r, 3);                                                                                    \
        EXPECT_NEAR(rgb_[1], g, 3);                                                                                    \
        EXPECT_NEAR(rgb_[2], b, 3);                                                                                    \
    } while (0)
