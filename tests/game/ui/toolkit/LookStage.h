#pragma once

#include "engine/render/Image.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationStage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Morvane::Template::Testing {

/// What a look test draws on: a 1080 x 1920 window off screen with the real sprites, and the game's texts as the
/// localisation service, in English to start with.
class LookStage : public LocalizationStage {
public:
    /// Opens the window and registers the texts; fails the test when no text loads.
    void Open(const std::filesystem::path& content)
    {
        window.emplace(RenderTest::OffscreenWindow(1080, 1920));
        renderer.emplace(*window);
        atlas.emplace(content / "sprites", window->Scale());
        OpenTexts();
        ASSERT_GT(dictionary->LoadTextFolder(content / "text"), 0);
    }

    /// Drops the texts and the window; call after the scene is unloaded.
    void Close()
    {
        CloseTexts();
        atlas.reset();
        renderer.reset();
        window.reset();
    }

    /// Draws the frame, keeps it as `file` when one is named, and checks that every sprite was found and that every
    /// label under `root` shows no raw key and fits.
    void Check(const Engine::Ref<Engine::Node>& root, const std::string& name, const char* file)
    {
        renderer->Render();
        if (file)
            Engine::SavePng(window->ReadPixels(), file);
        EXPECT_TRUE(atlas->Errors().empty()) << atlas->Errors().front();
        for (const auto& label : root->GetComponentsInChildren<Engine::UI::Label>()) {
            EXPECT_EQ(label->ShownText().find('_'), std::string::npos)
                << name << ": a key shows: " << label->ShownText();
            if (const auto info = label->LayoutInfo())
                EXPECT_TRUE(info->Fits) << name << ": " << label->Text();
        }
    }

    std::optional<Engine::Window> window;
    std::optional<Engine::Renderer> renderer;
    std::optional<Engine::SpriteAtlas> atlas;
};

} // namespace Morvane::Template::Testing
