#pragma once

#include "engine/base/BaseFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine::Testing {

/// A UI on the virtual clock without a window: a 1080 × 1920 screen at scale 1, so window pixels are canvas units.
class UiFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        UI::Canvas::SetScreen(ScreenLayout::ForWindow(1080, 1920));
        Input::Reset();
        UI::EventSystem::Reset();
        TemplateLibrary::Clear();
    }
    void TearDown() override
    {
        UnloadScenes();
        UI::EventSystem::Reset();
        Input::Reset();
        TemplateLibrary::Clear();
        BaseFixture::TearDown();
    }

    /// Builds template text under a fresh overlay canvas and lays it out.
    Ref<Node> Build(std::string_view text, const std::string& name = "test/Screen")
    {
        if (!canvas)
            canvas = UI::Canvas::CreateOverlay("Canvas", 0);
        TemplateError error;
        EXPECT_TRUE(TemplateLibrary::Add(name, name + ".xml", text, &error)) << error.Text();
        const TemplateInstance instance = TemplateLibrary::Instantiate(name, &canvas->GetNode());
        for (const TemplateError& problem : instance.errors)
            ADD_FAILURE() << problem.Text();
        UI::Canvas::ForceUpdateCanvases();
        return instance.root;
    }
    template <typename T> Ref<T> Get(const Ref<Node>& root, std::string_view path)
    {
        const Ref<Node> node = path.empty() ? root : root->Find(path);
        EXPECT_TRUE(node) << path;
        return node ? node->GetComponent<T>() : Ref<T>();
    }

    Ref<UI::Canvas> canvas;
};

} // namespace Engine::Testing
