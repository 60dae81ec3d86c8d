/*
 * Checks the battle HUD's marker for a coming random boss and the preview popup whose picture
 * flies onto it. The marker is told of the boss first, through HandleRandomBossDecided or
 * BeginPreview; after that it goes when the boss's wave finishes, or gets its picture when the
 * preview's flight ends. Both tests use the HUD that the fixture builds, while the preview is
 * built only by the test that needs it.
 */
#include "HudFixture.h"
#include "engine/base/Time.h"
#include "engine/ui/Graphic.h"
#include "game/ui/battle/RandomBossPreviewTarget.h"
#include "game/ui/battle/UI_RandomBossPreviewPopupController.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The battle HUD's random-boss marker and the preview popup built from their templates.
class RandomBossTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        hud = Build("ui/battle/BattleHud");
        Tick();
        marker = Find(*hud, "randomBossMarker")->GetComponent<RandomBossPreviewTarget>();
    }
    bool MarkerShown() const { return Shown(*hud, "bossMarkerRoot"); }
    Engine::Ref<Engine::UI::Image> MarkerImage() const
    {
        return Find(*hud, "bossMarkerImage")->GetComponent<Engine::UI::Image>();
    }

    Engine::Ref<Engine::Node> hud;
    Engine::Ref<RandomBossPreviewTarget> marker;
};

TEST_F(RandomBossTest, TheMarkerShowsTheBossWaveUntilThatWaveIsOver)
{
    EXPECT_FALSE(MarkerShown());
    marker->HandleRandomBossDecided(5, 302001);
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(TextOf(*hud, "bossMarkerWave"), "Boss at wave 5");
    EXPECT_FALSE(MarkerImage()->IsEnabled()); // the picture waits for the preview's flight
    // Wave 4 ends before the decided wave 5, so the marker stays; the end of wave 5 hides it and
    // sets the decided wave back to 0.
    marker->HandleWaveFinished(4);
    EXPECT_TRUE(MarkerShown());
    marker->HandleWaveFinished(5);
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(marker->DecidedBossWave(), 0);
}

TEST_F(RandomBossTest, ThePreviewFliesThePictureOntoTheMarkerOnRealTime)
{
    marker->BeginPreview(10, 302002);
    const auto root = Build("popups/Popup_RandomBossPreview");
    Tick();
    const auto preview = root->GetComponent<UI_RandomBossPreviewPopupController>();
    EXPECT_EQ(preview->ResolveSprite(302002), "bosses/stone_titan/portrait");
    EXPECT_EQ(preview->ResolveSprite(1), "");
    Engine::Time::SetTimeScale(0); // the battle's pause does not hold it
    preview->Show(302002, marker);
    Ticks(80); // 1.5 s shown, then 0.8 s of flight
    EXPECT_FALSE(MarkerImage()->IsEnabled());
    // At 60 frames a second the first 80 frames are 1.33 s, still within the show; 150 in all are
    // 2.5 s, past its 1.5 + 0.8 = 2.3 s.
    Ticks(70);
    Engine::Time::SetTimeScale(1);
    EXPECT_TRUE(MarkerImage()->IsEnabled());
    EXPECT_EQ(MarkerImage()->SpriteKey(), "bosses/stone_titan/portrait");
}

} // namespace
} // namespace Morvane::Template
