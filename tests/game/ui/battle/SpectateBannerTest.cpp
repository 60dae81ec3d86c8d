#include "HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class SpectateBannerTest : public HudFixture { };

/// The duel's banner of a fallen lane, with the way out of the watching, sits between the HUD's two columns of
/// buttons on a phone's window and a 3:4 one, so that the chat, emotes, missions, settings and leave buttons stay
/// whole and in reach while the player watches the others.
TEST_F(SpectateBannerTest, TheBannerLeavesTheHudButtonsClear)
{
    const Engine::Ref<Engine::Node> scene = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(scene);
    auto find = [&](std::string_view name) {
        return scene->FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
    };
    find("spectateBanner")->SetActive(true);
    const auto banner = find("spectateBanner")->GetComponent<Engine::UI::RectTransform>();
    for (const auto [width, height] : { std::pair { 540, 960 }, { 720, 960 }, { 540, 1170 } }) {
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Tick();
        Engine::UI::Canvas::ForceUpdateCanvases();
        for (const char* name :
            { "missionButton", "communicationControl", "quickEmoteButton", "settingButton", "leaveButton" }) {
            const auto button = find(name);
            ASSERT_TRUE(button && button->IsActiveInHierarchy()) << name;
            EXPECT_FALSE(Overlap(banner->ScreenRect(), button->GetComponent<Engine::UI::RectTransform>()->ScreenRect()))
                << name << " at " << width << " x " << height;
        }
    }
    Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
}

} // namespace
} // namespace Morvane::Template::Testing
