#include "HudFixture.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class DuelHudTest : public HudFixture { };

/// The lives and the damage share are the co-op pair's: a duel's HUD shows neither, for a share against one of three
/// rivals says nothing and its bar lay across the lanes' portals on a phone's window, while the co-op HUD keeps both.
TEST_F(DuelHudTest, TheDuelShowsNoCoopLivesOrDamageShare)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    EXPECT_FALSE(Shown(*duel, "dealShareSlider"));
    EXPECT_FALSE(Shown(*duel, "lifePanel"));
    EXPECT_TRUE(Shown(*duel, "wavePanel"));

    const Engine::Ref<Engine::Node> coop = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(coop);
    EXPECT_TRUE(Shown(*coop, "dealShareSlider"));
    EXPECT_TRUE(Shown(*coop, "lifePanel"));
}

} // namespace
} // namespace Morvane::Template::Testing
