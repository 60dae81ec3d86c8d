/*
 * Drives the retake's HUD panel and reads back what a player would see: label texts, the fill
 * colour of the health bar and which nodes show. Health goes in by a direct call on the view,
 * while stage and timer arrive as events on the wave channel. The second test builds whole scenes
 * instead, to see which header each one shows.
 */
#include "HudFixture.h"
#include "engine/ui/Graphic.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/ui/battle/UI_DungeonRetakeInfoView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class RetakeInfoTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        hud = Build("ui/battle/DungeonRetakeInfo");
        Tick();
        view = Find(*hud, "retakeInfo")->GetComponent<UI_DungeonRetakeInfoView>();
    }
    // Looks for the fill inside the bar's own node, not across the whole HUD, so a fill of the
    // same name elsewhere can't be picked up.
    Engine::Color FillColor() const
    {
        const auto bar = Find(*hud, "retakeHpBar");
        const auto fill = Find(*bar, "barFill");
        return fill->GetComponent<Engine::UI::Image>()->GetColor();
    }
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_DungeonRetakeInfoView> view;
};

TEST_F(RetakeInfoTest, TheBossBarTurnsRedAsItsHealthFallsAndTheTimerCountsWholeSeconds)
{
    EXPECT_EQ(TextOf(*hud, "retakeHpText"), "-");
    EXPECT_EQ(TextOf(*hud, "retakeStageText"), "STAGE 1");
    EXPECT_EQ(TextOf(*hud, "retakeTimerText"), "00:00");
    struct Case {
        int64_t current;
        int64_t max;
        Engine::Color color;
        const char* text;
    };
    // The pairs sit on the colour edges: 660 of 1000 is still green and 659 yellow, 150 still
    // orange and 149 red.
    const Case cases[] = {
        { 1000, 1000, { 0.2f, 0.8f, 0.2f, 1 }, "1000/1000" }, { 660, 1000, { 0.2f, 0.8f, 0.2f, 1 }, "660/1000" },
        { 659, 1000, { 0.8f, 0.8f, 0.2f, 1 }, "659/1000" }, { 330, 1000, { 0.8f, 0.8f, 0.2f, 1 }, "330/1000" },
        { 150, 1000, { 0.8f, 0.4f, 0.2f, 1 }, "150/1000" }, { 149, 1000, { 0.8f, 0.2f, 0.2f, 1 }, "149/1000" },
        { 5, 0, { 0.8f, 0.2f, 0.2f, 1 }, "5/0" }, // no maximum: an empty bar
    };
    for (const Case& c : cases) {
        view->UpdateHp(c.current, c.max);
        EXPECT_EQ(FillColor(), c.color) << c.text;
        EXPECT_EQ(TextOf(*hud, "retakeHpText"), c.text);
    }

    const auto waves = Channel<WaveEventChannel>();
    // With 3, 1, 1 only the first argument can give "STAGE 3"; either of the others would leave
    // the starting text.
    waves->OnWaveStart.Raise(3, 1, 1);
    EXPECT_EQ(TextOf(*hud, "retakeStageText"), "STAGE 3");
    // Part seconds round up: 59.2 reads as a full minute, where rounding to the nearest would give
    // 00:59.
    waves->OnWaveTimerUpdated.Raise(59.2f, 60.0f);
    EXPECT_EQ(TextOf(*hud, "retakeTimerText"), "01:00");
    waves->OnWaveTimerUpdated.Raise(58.9f, 60.0f);
    EXPECT_EQ(TextOf(*hud, "retakeTimerText"), "00:59");
    // The countdown writes to the same label as the wave timer, replacing its 00:59.
    waves->OnCountdownUpdated.Raise(3);
    EXPECT_EQ(TextOf(*hud, "retakeTimerText"), "00:03");
}

/// The retake's panel is the header of its stage: the waves' header above it said the time twice, over a wave 1 at
/// 0% and a difficulty the retake has not; the co-op HUD keeps its own.
TEST_F(RetakeInfoTest, TheRetakeShowsItsOwnHeaderAndNotTheWaves)
{
    const Engine::Ref<Engine::Node> retake = BuildAsRoot("battle/scenes/Dungeon - MageTower");
    ASSERT_TRUE(retake);
    EXPECT_TRUE(Shown(*retake, "retakeInfo"));
    EXPECT_FALSE(Shown(*retake, "wavePanel"));
    EXPECT_TRUE(Shown(*BuildAsRoot("ui/battle/BattleHud"), "wavePanel"));
}

} // namespace
} // namespace Morvane::Template
