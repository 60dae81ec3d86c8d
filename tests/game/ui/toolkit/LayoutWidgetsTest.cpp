/*
 * Checks three layout widgets on templates built from inline XML: a tab selector with a sliding
 * handle, a horizontal mirror for graphics and a fitter that scales a target into its parent's
 * rectangle. Each test builds its tree on the fixture's canvas, drives the widget through its
 * component, and reads back node positions, sprite transforms or local scales. Where a result is
 * animated or drawn, frames are ticked before it is read.
 */
#include "ToolkitFixture.h"
#include "engine/ui/Graphic.h"
#include "game/ui/toolkit/widget/UIMeshFlipX.h"
#include "game/ui/toolkit/widget/UI_ScaleFitter.h"
#include "game/ui/toolkit/widget/UI_ToggleMenuSelector.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

// Records the tab indices in the order they are reported, so a test can compare the whole
// sequence, repeats included.
class Tabs final : public Engine::Object {
public:
    void Chosen(const int& index) { chosen.push_back(index); }
    std::vector<int> chosen;
};

class LayoutWidgetsTest : public ToolkitFixture {
protected:
    // The counter gives each template a name of its own in the library. Problems on adding or
    // instantiating are reported as test failures, and the canvases are updated at once so that
    // rectangles can be read without a tick.
    Engine::Ref<Engine::Node> Build(const std::string& text)
    {
        Engine::TemplateError error;
        const std::string name = "test/Layout" + std::to_string(++made);
        EXPECT_TRUE(Engine::TemplateLibrary::Add(name, name + ".xml", text, &error)) << error.Text();
        const auto instance = Engine::TemplateLibrary::Instantiate(name, &canvas->GetNode());
        for (const auto& problem : instance.errors)
            ADD_FAILURE() << problem.Text();
        Engine::UI::Canvas::ForceUpdateCanvases();
        return instance.root;
    }
    int made = 0;
};

TEST_F(LayoutWidgetsTest, TheToggleMenuReportsNewTabsAndSlidesItsHandleUnderThem)
{
    const auto root = Build(R"(<RectTransform fill="true" with="UI_ToggleMenuSelector" menuButtonList="#a, #b, #c">
  <Button id="a" anchoredPosition="-300, 0" sizeDelta="200, 100"/>
  <Button id="b" anchoredPosition="0, 0" sizeDelta="200, 100"/>
  <Button id="c" anchoredPosition="300, 0" sizeDelta="200, 100"/>
  <Image id="handleImage" anchoredPosition="-300, -80" sizeDelta="200, 12"/>
</RectTransform>)");
    const auto menu = root->GetComponent<UI_ToggleMenuSelector>();
    const auto tabs = Engine::New<Tabs>();
    menu->OnClickMenu.Subscribe(tabs.Get(), &Tabs::Chosen);
    const auto handle = root->Find("handleImage");
    // Kept from before the first slide, to show later that the handle's height is untouched.
    const float y = handle->Position().y;

    menu->SelectMenu(0); // the first choice counts: nothing was chosen yet
    root->Find("c")->GetComponent<Engine::UI::Button>()->Click();
    root->Find("c")->GetComponent<Engine::UI::Button>()->Click(); // the current tab again: nothing
    // Gives the slide enough frames to finish before the handle is compared with tab `c`.
    Ticks(30);
    EXPECT_NEAR(handle->Position().x, root->Find("c")->Position().x, 0.01f);
    EXPECT_NEAR(handle->Position().y, y, 0.01f) << "only x slides";
    // Unlike a click on the current tab, `Setup` reports its index even when it is already chosen,
    // and it places the handle without any tick.
    menu->Setup(2); // again, at once
    menu->Setup(1);
    EXPECT_NEAR(handle->Position().x, root->Find("b")->Position().x, 0.01f);
    // 0 comes from `SelectMenu`, the first 2 from the first click on `c`, and the last two entries
    // from the `Setup` calls. The second click adds nothing.
    EXPECT_EQ(tabs->chosen, (std::vector<int> { 0, 2, 2, 1 }));
}

TEST_F(LayoutWidgetsTest, TheFlipMirrorsTheGraphicAcrossItsRectangleWhileEnabled)
{
    const auto root
        = Build(R"(<Image sprite="icons/menu/back" pivot="0, 0" sizeDelta="200, 100" with="UIMeshFlipX"/>)");
    Tick();
    auto& image = *root->GetComponent<Engine::UI::Image>();
    // Fetches the sprite's transform on each call, so the same helper shows the effect of
    // disabling the flip.
    const auto at = [&](glm::vec2 point) { return image.DrawSprite().Transform().Apply(point); };
    // With pivot 0, 0 and width 200 the rectangle spans x from 0 to 200, so x = 10 lands on 0 +
    // 200 - 10 = 190 and y stays.
    EXPECT_EQ(at({ 10, 5 }), glm::vec2(190, 5)) << "x' = xMin + xMax - x";
    EXPECT_EQ(at({ 200, 100 }), glm::vec2(0, 100));
    EXPECT_TRUE(image.Raycast(image.GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center()))
        << "hit testing keeps the rectangle";
    root->GetComponent<UIMeshFlipX>()->SetEnabled(false);
    EXPECT_EQ(at({ 10, 5 }), glm::vec2(10, 5));
}

TEST_F(LayoutWidgetsTest, TheScaleFitterScalesAReferenceSizeByItsMode)
{
    const auto root = Build(R"(<RectTransform sizeDelta="100, 100" with="UI_ScaleFitter">
  <RectTransform id="target" sizeDelta="200, 100"/>
  <RectTransform id="stretched" fill="true"/>
</RectTransform>)");
    const auto fitter = root->GetComponent<UI_ScaleFitter>();
    const auto target = root->Find("target")->GetComponent<Engine::UI::RectTransform>();
    // The target's own 200 x 100 serves as the reference in a 100 x 100 parent, giving ratios of
    // 0.5 across and 1 down. Fit takes the smaller, Envelope the larger, Width and Height their
    // own axis for both, and Free each axis separately.
    const std::vector<std::pair<ERectFitMode, glm::vec3>> cases {
        { ERectFitMode::Fit, { 0.5f, 0.5f, 1 } },
        { ERectFitMode::Envelope, { 1, 1, 1 } },
        { ERectFitMode::Width, { 0.5f, 0.5f, 1 } },
        { ERectFitMode::Height, { 1, 1, 1 } },
        { ERectFitMode::Free, { 0.5f, 1, 1 } },
    };
    for (const auto& [mode, scale] : cases) {
        fitter->SetFitMode(mode);
        // The scale is not reset between cases, so each call has to replace the previous scale and
        // not multiply it.
        fitter->Fit(target.TryGet());
        EXPECT_EQ(target->GetNode().LocalScale(), scale) << Engine::EnumText(mode);
    }
    const auto stretched = root->Find("stretched")->GetComponent<Engine::UI::RectTransform>();
    fitter->Fit(stretched.TryGet());
    EXPECT_EQ(stretched->GetNode().LocalScale(), glm::vec3(1, 1, 1)) << "a stretched target without a reference stays";
    // 100 / 50 is 2 and 100 / 25 is 4, so Fit picks 2 for both axes. The explicit reference is
    // what lets a stretched target be scaled.
    fitter->SetReferenceSize({ 50, 25 });
    fitter->SetFitMode(ERectFitMode::Fit);
    fitter->Fit(stretched.TryGet());
    EXPECT_EQ(stretched->GetNode().LocalScale(), glm::vec3(2, 2, 1));
}

} // namespace Morvane::Template::Testing
