#include "UiFixture.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

namespace Engine::Testing {
namespace {

using namespace Engine::UI;

/// Labels drawn by a real renderer at the reference size, so that a window pixel is a canvas unit.
class LabelAtlas : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.width = 1080;
        options.height = 1920;
        window = std::make_unique<Window>(options);
        renderer = std::make_unique<Renderer>(*window);
    }
    void TearDown() override
    {
        UnloadScenes();
        canvas = {};
        renderer.reset();
        window.reset();
        UiFixture::TearDown();
    }
    void Frame()
    {
        Tick();
        renderer->Render();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(LabelAtlas, AScreenOfLabelsOnPanelsIsOneDrawCall)
{
    // Sixty panels, each with an outlined number and a sentence in English or Korean: as many textures as labels
    // before they shared pages.
    std::string cells;
    for (int i = 0; i < 60; ++i) {
        cells += fmt::format(
            R"(<Image color="#5b4a8a"><Label sizeDelta="160, 50" size="36" weight="Black" color="#ffffff" outlineWidth="4" text="{}"/>
<Label anchoredPosition="0, -40" sizeDelta="160, 40" size="28" text="{}"/></Image>)",
            i * 137, i % 2 ? "보상 받기" : "Claim");
    }
    const Ref<Node> root
        = Build(R"(<Grid sizeDelta="1080, 1920" cellSize="170, 150" spacing="8, 8" columns="6">)" + cells + "</Grid>");
    ASSERT_TRUE(root);
    Frame();
    EXPECT_GE(renderer->LastFrame().drawables, 180u);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);

    // The text shows: white fill and plum outline on violet.
    const Engine::Image picture = window->ReadPixels();
    int white = 0, plum = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            white += p[0] > 240 && p[1] > 240 && p[2] > 240;
            plum += std::abs(p[0] - 0x24) < 12 && std::abs(p[1] - 0x1b) < 12 && std::abs(p[2] - 0x3a) < 12;
        }
    EXPECT_GT(white, 5000);
    EXPECT_GT(plum, 5000);
}

TEST_F(LabelAtlas, AChangingTextReusesItsRegionAndAGoneLabelFreesIt)
{
    const Ref<Node> root = Build(
        R"(<Node><Label id="hp" sizeDelta="300, 60" text="1"/><Label id="gold" sizeDelta="300, 60" anchoredPosition="0, -100" text="gold"/></Node>)");
    const Ref<Label> hp = Get<Label>(root, "hp");
    Frame();
    const DynamicAtlas& atlas = DynamicAtlas::Shared();
    const size_t regions = atlas.RegionCount(), pages = atlas.PageCount(), used = atlas.UsedArea();
    ASSERT_TRUE(hp->DrawSprite().Frame());
    EXPECT_EQ(hp->DrawSprite().Frame()->texture, Get<Label>(root, "gold")->DrawSprite().Frame()->texture);

    // A damage counter ticking for a long match: every text gets a region and gives the last one back.
    for (int i = 0; i < 3000; ++i) {
        hp->SetText(std::to_string(i * 7919 % 100000));
        Frame();
        ASSERT_EQ(atlas.RegionCount(), regions) << i;
    }
    EXPECT_EQ(atlas.PageCount(), pages);
    EXPECT_LT(atlas.UsedArea(), used * 3);

    // An emptied text draws nothing and holds nothing; a destroyed label gives its region back.
    hp->SetText("");
    Frame();
    EXPECT_EQ(atlas.RegionCount(), regions - 1);
    Get<Label>(root, "gold")->GetNode().DestroyImmediate();
    Frame();
    EXPECT_EQ(atlas.RegionCount(), regions - 2);
}

} // namespace
} // namespace Engine::Testing
