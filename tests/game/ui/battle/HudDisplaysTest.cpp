/*
 * Drives the wave panel, the heart row, the shield trails and the speed button of a freshly built
 * battle HUD and reads back the texts, sprites and active nodes they show. Some tests call a view
 * directly, others raise events on the game's channels and so also cover the wiring between
 * channel and view. A recording object listens on the channels, counting shakes and keeping trail
 * requests until the test lets them land. Within a test the steps build on the state left by
 * earlier ones, so their order and the running totals matter.
 */
#include "HudFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/ui/battle/ShieldTrailPresenter.h"
#include "game/ui/battle/TrailEffectManager.h"
#include "game/ui/battle/UI_HealthSlot.h"
#include "game/ui/battle/UI_InGameSpeedButtonView.h"
#include "game/ui/battle/UI_InGameWaveProgressView.h"
#include "game/ui/battle/UI_LifeSlotPanel.h"
#include "game/ui/battle/UI_WaveInfoView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

class Shakes final : public Engine::Object {
public:
    void Shake() { ++count; }
    // Keeps the arrival callback without calling it, so a trail stays in flight until the test
    // invokes it. Both vectors grow together: the same index means the same trail.
    void TrailRequested(const glm::vec2& start, const glm::vec2& end, const Callback<void()>& onArrived)
    {
        trails.push_back({ start, end });
        arrivals.push_back(onArrived);
    }
    int count = 0;
    std::vector<std::pair<glm::vec2, glm::vec2>> trails;
    std::vector<Callback<void()>> arrivals;
};

class HudDisplaysTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        hud = Build("ui/battle/BattleHud");
        // A fatal failure here leaves SetUp and makes gtest skip the test body, so a HUD that was
        // not built is never dereferenced.
        ASSERT_TRUE(hud);
        wavePanel = hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "wavePanel"; });
        lifeNode = hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "lifePanel"; });
        life = lifeNode->GetComponent<UI_LifeSlotPanel>();
        shakes = Engine::New<Shakes>();
        Channel<VibeEventChannel>()->OnImpactShake.Subscribe(shakes.Get(), &Shakes::Shake);
        Tick();
    }
    // One character per heart in slot order. The shield is tested first, so 'S' says nothing about
    // whether the heart beneath is lit: "OOOSS" is three plain lit hearts, then two shielded ones.
    std::string Hearts() const
    {
        std::string shown;
        for (const auto& slot : life->Slots())
            shown += slot->HasShield() ? 'S' : slot->IsOn() ? 'O' : '.';
        return shown;
    }

    Ref<Engine::Node> hud;
    Ref<Engine::Node> wavePanel;
    Ref<Engine::Node> lifeNode;
    Ref<UI_LifeSlotPanel> life;
    Engine::Owned<Shakes> shakes;
};

TEST_F(HudDisplaysTest, TheTimerShowsWholeSecondsRoundedUpAndACountdownForcesTheNextRewrite)
{
    const auto view = wavePanel->GetComponent<UI_WaveInfoView>();
    // 65.2 seconds round up to 66, shown as 01:06, and 00:00 appears only when nothing is left.
    // Keep 30 as the last case: the step after the countdown relies on it being the latest second
    // written.
    const std::pair<float, const char*> cases[]
        = { { 65.2f, "01:06" }, { 0.01f, "00:01" }, { 0.0f, "00:00" }, { 30.0f, "00:30" } };
    for (const auto& [remaining, shown] : cases) {
        view->UpdateTimerText(remaining);
        EXPECT_EQ(TextOf(*hud, "timerText"), shown) << remaining;
    }
    // The countdown writes to the same label as the timer. If the view still remembered 30
    // afterwards, it would take the next update for a repeat and leave 00:03 standing.
    view->UpdateCountdownText(3);
    EXPECT_EQ(TextOf(*hud, "timerText"), "00:03");
    view->UpdateTimerText(30.0f); // the same second as before the countdown, written again
    EXPECT_EQ(TextOf(*hud, "timerText"), "00:30");
}

TEST_F(HudDisplaysTest, TheWaveNumberStopsOnceTheInfiniteWaveIsEntered)
{
    const auto view = wavePanel->GetComponent<UI_WaveInfoView>();
    view->UpdateWaveText(12);
    EXPECT_EQ(TextOf(*hud, "waveText"), "WAVE 12");
    view->ShowInfiniteWave();
    view->UpdateWaveText(13);
    EXPECT_EQ(TextOf(*hud, "waveText"), "WAVE ∞");
    view->UpdateDifficultyTitle("difficulty_title_hell");
    EXPECT_EQ(TextOf(*hud, "difficultyText"), "Hell");
}

TEST_F(HudDisplaysTest, TheWaveChannelDrivesThePanel)
{
    const auto waves = Channel<WaveEventChannel>();
    EXPECT_EQ(TextOf(*hud, "waveText"), "WAVE 1");
    EXPECT_EQ(TextOf(*hud, "difficultyText"), "Stage"); // no match model here
    waves->UpdateCountdown(5);
    EXPECT_EQ(TextOf(*hud, "timerText"), "00:05");
    waves->WaveStart(1, 12, 80);
    waves->UpdateWaveTimer(65.2f, 90.0f);
    EXPECT_EQ(TextOf(*hud, "waveText"), "WAVE 12");
    EXPECT_EQ(TextOf(*hud, "timerText"), "01:06");
    waves->SetWaveTimerVisible(false);
    EXPECT_FALSE(Shown(*hud, "timerText"));
    waves->EnterInfiniteWave();
    waves->WaveStart(1, 13, 80);
    EXPECT_EQ(TextOf(*hud, "waveText"), "WAVE ∞");
}

TEST_F(HudDisplaysTest, WaveProgressRoundsHalvesToEvenAndIgnoresRepeats)
{
    const auto view = wavePanel->GetComponent<UI_InGameWaveProgressView>();
    // 12.5 goes down to 12 and 37.5 up to 38, each to the even neighbour. Rounding halves up would
    // give 13 for the first, and truncating would give 37 for the second.
    const std::pair<float, const char*> cases[]
        = { { 0.125f, "12%" }, { 0.375f, "38%" }, { 0.495f, "50%" }, { 1.0f, "100%" } };
    for (const auto& [progress, shown] : cases) {
        view->UpdateProgress(progress);
        EXPECT_EQ(TextOf(*hud, "progressText"), shown) << progress;
    }
    // A wave progress event reaches the bar through the controller; the bar eases there over a second.
    Channel<WaveEventChannel>()->UpdateWaveProgress(0.5f);
    // Enough frames for the ease to finish, since the slider is compared with its target and not
    // with a value on the way.
    Ticks(70);
    const auto slider = hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "progressSlider"; })
                            ->GetComponent<Engine::UI::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(TextOf(*hud, "progressText"), "50%");
}

TEST_F(HudDisplaysTest, LostLivesTurnTheirHeartsOffAndShieldsCoverTheTopLitHearts)
{
    life->UpdateLife(10, 0, 10);
    EXPECT_EQ(Hearts(), "OOOOOOOOOO");
    EXPECT_EQ(shakes->count, 0);
    life->UpdateLife(7, 0, 10);
    EXPECT_EQ(Hearts(), "OOOOOOO...");
    // One shake for each heart lost, 10 to 7. The count is never reset, so later checks include
    // these three.
    EXPECT_EQ(shakes->count, 3);
    EXPECT_TRUE(life->Slots()[8]->GetNode().FindChild("lossEffect")->IsActiveSelf());

    life->UpdateLife(5, 2, 5); // a smaller maximum rebuilds the row
    EXPECT_EQ(Hearts(), "OOOSS");
    life->UpdateLife(5, 0, 5);
    EXPECT_EQ(Hearts(), "OOOOO");
    // The total is 3 + 2, so the rebuild above added no shake although life went from 7 to 5 with
    // it.
    EXPECT_EQ(shakes->count, 5); // two broken shields
    life->UpdateLife(9, 9, 5); // clamped to the maximum
    EXPECT_EQ(Hearts(), "SSSSS");
    life->UpdateLife(3, 0, 0); // no maximum: ignored
    EXPECT_EQ(Hearts(), "SSSSS");
}

TEST_F(HudDisplaysTest, ShieldsFromASpellFlyToTheHeartsTheyCover)
{
    const auto trails = Channel<TrailEffectEventChannel>();
    const auto enemies = Channel<EnemyEventChannel>();
    const auto presenter = hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "hudControllers"; })
                               ->GetComponent<ShieldTrailPresenter>();
    // The trails are flown here by hand, not by the HUD's trail manager.
    presenter->GetComponent<TrailEffectManager>()->SetEnabled(false);
    trails->OnShieldTrailRequested.Subscribe(shakes.Get(), &Shakes::TrailRequested);
    const auto slotNode = canvas->GetNode().CreateChild("shieldSpellSlot");
    slotNode->SetPosition({ 100, 100, 0 });
    trails->RegisterSlot(100008, slotNode);

    // Sets a baseline without shields, so that the next life update counts as a gain of two.
    enemies->UpdateLife(6, 0, 6);
    EXPECT_EQ(Hearts(), "OOOOOO");
    // Must come before the life update: the presenter holds the spell as a pending source for the
    // shields gained next. One notification serves both shields and is then used up, which is why
    // the third shield later finds no source.
    trails->NotifyShieldTriggered(100008);
    enemies->UpdateLife(6, 2, 6);
    ASSERT_EQ(shakes->trails.size(), 2u);
    EXPECT_EQ(Hearts(), "OOOOOO"); // the shields wait for their trails
    glm::vec2 topHeart;
    // Slot 5 is the last of six hearts. Trails are requested from the top heart down, so the first
    // arrival shields slot 5 and the second slot 4.
    ASSERT_TRUE(life->TryGetSlotScreenPosition(5, topHeart));
    EXPECT_EQ(shakes->trails[0].first, glm::vec2(100, 100));
    EXPECT_EQ(shakes->trails[0].second, topHeart);
    shakes->arrivals[0]();
    EXPECT_EQ(Hearts(), "OOOOOS");
    shakes->arrivals[1]();
    EXPECT_EQ(Hearts(), "OOOOSS");

    // Without a spell to fly from, shields show at once.
    enemies->UpdateLife(6, 3, 6);
    EXPECT_EQ(Hearts(), "OOOSSS");
    EXPECT_EQ(shakes->trails.size(), 2u);

    // Nine different spells, none with a registered slot, still queue as sources. The count has to
    // stop at the cap, so this check only holds while MAX_PENDING is nine or less.
    for (int i = 0; i < 9; ++i)
        trails->NotifyShieldTriggered(200 + i);
    EXPECT_EQ(presenter->PendingSourceCount(), ShieldTrailPresenter::MAX_PENDING);
}

TEST_F(HudDisplaysTest, TheSpeedButtonShowsAnyBoostAsDoubleAndCountsDownInTenths)
{
    const auto speed = hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "speedButton"; });
    const auto view = speed->GetComponent<UI_InGameSpeedButtonView>();
    const auto icon = speed->FindChild("speedIcon")->GetComponent<Engine::UI::Image>();
    view->SetSpeedDisplay(1.7f);
    EXPECT_EQ(TextOf(*speed, "speedText"), "2.0");
    EXPECT_EQ(icon->SpriteKey(), "ui/battle/speed_fast");
    view->SetSpeedDisplay(1.0f);
    EXPECT_EQ(TextOf(*speed, "speedText"), "1.0");
    EXPECT_EQ(icon->SpriteKey(), "ui/battle/speed_normal");

    view->SetCooldownActive(true);
    EXPECT_FALSE(Shown(*speed, "speedText"));
    // The first argument is the share of the cooldown left and the second the seconds: 2.94 of 3
    // is 0.98. Only the seconds appear in the text.
    view->UpdateCooldown(1, 3.0f);
    EXPECT_EQ(TextOf(*speed, "cooldownText"), "3.0");
    view->UpdateCooldown(0.99f, 2.97f); // still 30 tenths: not rewritten
    EXPECT_EQ(TextOf(*speed, "cooldownText"), "3.0");
    // 29.4 tenths round to 29, while 29.7 above rounded to 30. This is rounding to the nearest
    // tenth, unlike the wave timer, which rounds up and would still show 3.0 here.
    view->UpdateCooldown(0.98f, 2.94f);
    EXPECT_EQ(TextOf(*speed, "cooldownText"), "2.9");
    view->SetCooldownActive(false);
    EXPECT_TRUE(Shown(*speed, "speedText"));
    EXPECT_FALSE(Shown(*speed, "cooldownOverlay"));
}

} // namespace
} // namespace Morvane::Template
