#include "../battle/HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class LobbyMenuTabTest : public HudFixture { };

/// A chosen tab lifts and grows its icon; given up, even halfway through the lift, the icon goes back to where and
/// how large the template placed it.
TEST_F(LobbyMenuTabTest, AChosenTabLiftsItsIconAndGivenUpPutsItBackFromWhereverTheLiftHadGot)
{
    const Engine::Ref<Engine::Node> tab = Build("lobby/MenuTab");
    ASSERT_TRUE(tab);
    const auto tabs = tab->GetComponent<UI_MenuTabButtonController>();
    const auto icon = Find(*tab, "tabIcon");
    ASSERT_TRUE(tabs && icon);
    const auto rect = icon->GetComponent<Engine::UI::RectTransform>();
    const glm::vec2 home = rect->AnchoredPosition();
    const auto expectIcon = [&](glm::vec2 position, float scale, const char* when) {
        EXPECT_NEAR(rect->AnchoredPosition().x, position.x, 0.01f) << when;
        EXPECT_NEAR(rect->AnchoredPosition().y, position.y, 0.01f) << when;
        EXPECT_NEAR(icon->LocalScale().x, scale, 0.001f) << when;
    };

    tabs->SetState(EMenuTabState::Selected);
    Ticks(60);
    expectIcon(home + glm::vec2(0, 20), 1.1f, "chosen");
    tabs->SetState(EMenuTabState::Normal);
    Ticks(60);
    expectIcon(home, 1, "given up");

    tabs->SetState(EMenuTabState::Selected);
    Ticks(3);
    EXPECT_GT(rect->AnchoredPosition().y, home.y) << "on its way up";
    tabs->SetState(EMenuTabState::Normal);
    Ticks(60);
    expectIcon(home, 1, "given up halfway");
}

} // namespace
} // namespace Morvane::Template::Testing
