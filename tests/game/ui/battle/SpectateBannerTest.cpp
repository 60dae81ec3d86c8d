#include "HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>
#include <string>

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
    Find(*scene, "spectateBanner")->SetActive(true);
    for (const auto [width, height] : PhoneWindows) {
        ShowIn(width, height);
        ExpectSideButtonsClearOf(
            ScreenRectOf(*scene, "spectateBanner"), *scene, std::to_string(width) + " x " + std::to_string(height));
    }
}

} // namespace
} // namespace Morvane::Template::Testing
