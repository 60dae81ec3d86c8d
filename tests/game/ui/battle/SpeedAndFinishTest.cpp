/*
 * Drives the built battle HUD through its event channels and checks what the speed button
 * displays, which toasts go out and when the button rests. A recording object listens on the toast
 * and popup channels, so a test raises a tap, a game speed or a match phase and then reads that
 * record beside the HUD's own labels. Speed changes travel over the time scale channel, phase
 * changes through the static match phase tracker. Countdowns are advanced by ticks, sixty of which
 * take one second off.
 */
#include "HudFixture.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/ui/battle/UI_InGameSpeedButtonController.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

// Records requests and opens nothing: the callback is left unnamed and unused, so no toast object
// is handed back from here.
class Toasts final : public Engine::Object {
public:
    void Opened(const EToastType& type, const std::string& key, const Callback<void(Ref<ToastBase>)>&)
    {
        shown.emplace_back(type, key);
    }
    void AllClosed() { ++closedAll; }
    void AllPopupsClosed() { ++popupsClosed; }
    std::vector<std::pair<EToastType, std::string>> shown;
    int closedAll = 0;
    int popupsClosed = 0;
};

class SpeedAndFinishTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        toasts = Engine::New<Toasts>();
        // Subscribing comes before Build so that a toast raised while the HUD is being set up
        // would land in the record too, where the size and empty checks would see it.
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Toasts::Opened);
        Channel<ToastEventChannel>()->OnAllToastClose.Subscribe(toasts.Get(), &Toasts::AllClosed);
        Channel<PopupEventChannel>()->OnAllPopupClose.Subscribe(toasts.Get(), &Toasts::AllPopupsClosed);
        hud = Build("ui/battle/BattleHud");
        speed = hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "speedButton"; });
        controller = hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "hudControllers"; })
                         ->GetComponent<UI_InGameSpeedButtonController>();
        Tick();
    }
    void TearDown() override
    {
        // The phase is static state: without the reset, the Result phase set by one test would
        // carry over into the next.
        MatchPhaseTracker::Reset();
        HudFixture::TearDown();
    }

    Engine::Owned<Toasts> toasts;
    Ref<Engine::Node> hud;
    Ref<Engine::Node> speed;
    Ref<UI_InGameSpeedButtonController> controller;
};

TEST_F(SpeedAndFinishTest, WithoutVvipOrATicketEveryTapOnlyExplains)
{
    speed->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    controller->StartCooldown();
    speed->GetComponent<Engine::UI::Button>()->Clicked().Raise(); // during a cooldown too
    // An assert rather than an expect, since reading index 1 of a shorter vector would be
    // undefined behaviour.
    ASSERT_EQ(toasts->shown.size(), 2u);
    EXPECT_EQ(toasts->shown[1], std::make_pair(EToastType::Toast_Negative, std::string("toast_speed_vvip_only")));
    EXPECT_FLOAT_EQ(controller->CurrentSpeed(), 1.0f);
}

TEST_F(SpeedAndFinishTest, TheSimulationsSpeedShowsWithAToastAndRestsTheButtonInRealTime)
{
    const auto timeScale = Channel<TimeScaleEventChannel>();
    timeScale->SetGameSpeed(1.7f); // a partner's change reaches every client alike
    EXPECT_EQ(TextOf(*speed, "speedText"), "2.0");
    EXPECT_EQ(toasts->shown.back(), std::make_pair(EToastType::Toast_Default02, std::string("toast_speed_change_2x")));
    EXPECT_TRUE(controller->IsCooldown());
    EXPECT_EQ(TextOf(*speed, "cooldownText"), "3.0");
    Engine::Time::SetTimeScale(0); // paused game time does not hold the countdown
    Ticks(60);
    EXPECT_EQ(TextOf(*speed, "cooldownText"), "2.0");
    // 60 plus 125 makes 185 ticks, a little past the 180 that three seconds take, so the end does
    // not hang on rounding in the last tick.
    Ticks(125);
    EXPECT_FALSE(controller->IsCooldown());
    EXPECT_TRUE(Shown(*speed, "speedText"));
    Engine::Time::SetTimeScale(1);

    timeScale->SetGameSpeed(1.0f);
    EXPECT_EQ(toasts->shown.back().second, "toast_speed_change_1x");
    // No tick runs between the change to 1.0 and this sync, so the cooldown check reads the state
    // the sync itself leaves, not a countdown that ran out.
    timeScale->SyncGameSpeed(1.7f); // set up again: no toast, no rest
    EXPECT_FALSE(controller->IsCooldown());
    EXPECT_EQ(TextOf(*speed, "speedText"), "2.0");
    EXPECT_EQ(toasts->shown.size(), 2u);
}

TEST_F(SpeedAndFinishTest, TheTutorialsFreezeAndThawAreNoSpeedChange)
{
    const auto timeScale = Channel<TimeScaleEventChannel>();
    timeScale->SetGameSpeed(0.0f); // a dialogue holds the battle still, and the button shows the speed it runs at
    EXPECT_EQ(TextOf(*speed, "speedText"), "1.0");
    EXPECT_FLOAT_EQ(controller->CurrentSpeed(), 0.0f);
    timeScale->SetGameSpeed(1.0f); // and lets it go
    EXPECT_EQ(TextOf(*speed, "speedText"), "1.0");
    EXPECT_TRUE(toasts->shown.empty());
    EXPECT_FALSE(controller->IsCooldown());
    timeScale->SetGameSpeed(1.7f); // a real change after it still shows
    EXPECT_EQ(toasts->shown.back().second, "toast_speed_change_2x");
    EXPECT_TRUE(controller->IsCooldown());
    timeScale->SetGameSpeed(0.0f); // a freeze in a boosted battle keeps the boost in sight
    EXPECT_EQ(TextOf(*speed, "speedText"), "2.0");
    // Still the single toast from the change to 1.7: dropping from 1.7 to 0 adds none.
    EXPECT_EQ(toasts->shown.size(), 1u);
}

TEST_F(SpeedAndFinishTest, TheResultPhaseHidesTheHudAndClosesEveryPopupAndToast)
{
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    EXPECT_TRUE(Shown(*hud, "inGameUI"));
    EXPECT_EQ(toasts->popupsClosed, 0);
    MatchPhaseTracker::SetPhase(EMatchPhase::Result);
    EXPECT_FALSE(Shown(*hud, "inGameUI"));
    EXPECT_EQ(toasts->popupsClosed, 1);
    EXPECT_EQ(toasts->closedAll, 1);
}

} // namespace
} // namespace Morvane::Template
