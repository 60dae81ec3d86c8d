/*
 * Builds the popups that interrupt or end a battle, raises their buttons and checks the events,
 * static match state and texts that follow. In the first half a listener is subscribed to the
 * game's event channels before a test builds its popup, so the test can press a button and then
 * read what arrived. The second half gives the dungeon result popup a result, reads its texts and
 * the stage record, and measures its layout in the phone windows. Both fixtures reset static match
 * state before the base fixture is torn down.
 */
#include "HudFixture.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/ui/battle/UI_DungeonRetakeResultPopupController.h"
#include "game/ui/battle/UI_InGameExitPopupController.h"
#include "game/ui/battle/UI_PhotonDesyncPopupController.h"
#include "game/ui/battle/UI_PhotonReconnectPopupController.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

// Counts what arrives on the channels, so that a test can demand exactly one event: a button that
// raised its event twice would leave 2 and fail.
class Heard final : public Engine::Object {
public:
    void Depleted() { ++depleted; }
    void Reconnect() { ++reconnects; }
    void Killed() { ++kills; }
    void AllClosed() { ++closes; }
    void ToastsSuppressed(const bool& on) { suppressed = on; }
    int depleted = 0;
    int reconnects = 0;
    int kills = 0;
    int closes = 0;
    bool suppressed = false;
};

class InterruptPopupsTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        heard = Engine::New<Heard>();
        Channel<EnemyEventChannel>()->OnLifeDepleted.Subscribe(heard.Get(), &Heard::Depleted);
        Channel<NetworkLifecycleEventChannel>()->OnReconnectConfirmed.Subscribe(heard.Get(), &Heard::Reconnect);
        Channel<PlayerEventChannel>()->OnForceKill.Subscribe(heard.Get(), &Heard::Killed);
        Channel<PopupEventChannel>()->OnAllPopupClose.Subscribe(heard.Get(), &Heard::AllClosed);
        Channel<ToastEventChannel>()->OnToastSuppressSet.Subscribe(heard.Get(), &Heard::ToastsSuppressed);
    }
    void TearDown() override
    {
        // The desync test leaves ChecksumError in this static value, which outlives the fixture;
        // without the reset a later test in the same process would start with that reason pending.
        GameResultHandler::SetPendingEndReason(EGameEndReason::None);
        HudFixture::TearDown();
    }
    // Raises the click event itself, with no pointer input or hit test. T is the button
    // component's type and needs a Clicked() that gives the event.
    template <typename T> void Press(const Engine::Ref<Engine::Node>& popup, std::string_view button)
    {
        Find(*popup, button)->template GetComponent<T>()->Clicked().Raise();
    }
    Engine::Owned<Heard> heard;
};

TEST_F(InterruptPopupsTest, ConfirmingADesyncEndsTheMatchAsLostByTheChecksum)
{
    const auto popup = Build("popups/Popup_PhotonDesync");
    Tick();
    Find(*popup, "confirmButton")->GetComponent<CustomButton>()->OnClick.Raise();
    // Confirming works by two routes: the reason is stored in the handler, and the defeat goes out
    // as one life-depleted event.
    EXPECT_EQ(GameResultHandler::PendingEndReason(), EGameEndReason::ChecksumError);
    EXPECT_EQ(heard->depleted, 1);
    EXPECT_TRUE(popup->IsActiveSelf()); // it stays until the result replaces it
}

TEST_F(InterruptPopupsTest, TheReconnectPopupSaysItIsTryingHoldsBackToastsAndConfirmingAsksForARestart)
{
    const auto popup = Build("popups/Popup_PhotonReconnect");
    popup->GetComponent<UI_PhotonReconnectPopupController>()->Setup();
    Tick();
    // The battle is frozen under it: a notice of the match would stand above its dim until the game starts again.
    EXPECT_TRUE(heard->suppressed);
    EXPECT_FALSE(Shown(*popup, "countdownText")); // nothing counts down: no bare "0" under the status
    EXPECT_NE(TextOf(*popup, "statusText").find("connection"), std::string::npos);
    Press<Engine::UI::Button>(popup, "confirmButton");
    EXPECT_EQ(heard->reconnects, 1);
}

TEST_F(InterruptPopupsTest, TheReconnectCountdownShowsOnlyWhileSecondsAreLeft)
{
    const auto popup = Build("popups/Popup_PhotonReconnect");
    const auto view = popup->GetComponent<UI_PhotonReconnectPopupView>();
    popup->GetComponent<UI_PhotonReconnectPopupController>()->Setup();
    Tick();
    view->UpdateCountdown(3);
    Tick();
    EXPECT_TRUE(Shown(*popup, "countdownText"));
    EXPECT_EQ(TextOf(*popup, "countdownText"), "3");
    // The 3 comes first so that the text has to be hidden again, not merely left hidden. 0 is the
    // boundary; -2 follows because a view that tested only for "not 0" would show the text again
    // there.
    for (const int32_t left : { 0, -2 }) {
        view->UpdateCountdown(left);
        Tick();
        EXPECT_FALSE(Shown(*popup, "countdownText")) << left;
    }
}

TEST_F(InterruptPopupsTest, LeavingEndsThePlayersPartAndClosesEveryPopup)
{
    const auto popup = Build("ui/battle/InGameExitPopup");
    Tick();
    Find(*popup, "exitButton")->GetComponent<CustomButton>()->OnClick.Raise();
    EXPECT_EQ(heard->kills, 1);
    EXPECT_EQ(heard->closes, 1);
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

class RetakeResultTest : public Testing::HudFixture {
protected:
    void TearDown() override
    {
        DungeonMatchSession::Clear();
        HudFixture::TearDown();
    }
};

TEST_F(RetakeResultTest, AClearShowsTheWholeTargetAsDamageAndRecordsTheStage)
{
    UseUserData();
    DungeonMatchSession::SetActive(1);
    const auto popup = Build("popups/Popup_InGameDungeonResult_Retake");
    Tick();
    const auto controller = popup->GetComponent<UI_DungeonRetakeResultPopupController>();
    // The 400 must not show after a clear: the damage is the whole 12,000, not 12,000 - 400 =
    // 11,600, and the share reads 0%, not the 3% that 400 of 12,000 makes.
    controller->SetTargetResult(400, 12000);
    controller->SetGameResult(true);
    // Read after the result is set, when the record has already moved on: the popup must still
    // name the stage that was played, whatever stage the user data starts at.
    const int played = controller->PlayedStage();
    EXPECT_EQ(TextOf(*popup, "hpRateText"), "0%");
    EXPECT_EQ(TextOf(*popup, "damageText"), "Damage dealt: 12,000");
    EXPECT_EQ(TextOf(*popup, "stageText"), "Stage " + std::to_string(played));
    EXPECT_GT(userData->UserDungeonRecordModel()->GetCurrentStage(1, 1000), played);

    const auto lost
        = Build("popups/Popup_InGameDungeonResult_Retake")->GetComponent<UI_DungeonRetakeResultPopupController>();
    Tick();
    lost->SetTargetResult(0, 0); // an unknown target
    lost->SetGameResult(false);
    // With a maximum of 0 the share would be 0 / 0, so the popup has to fall back to a target at
    // full health and no damage.
    EXPECT_EQ(TextOf(lost->GetNode(), "hpRateText"), "100%");
    EXPECT_EQ(TextOf(lost->GetNode(), "damageText"), "Damage dealt: 0");
}

// The share of health left stands beside the damage bar, on its line: below it, it read as a second, lower bar's.
// Each has its caption above it, so that an empty bar beside "100%" reads as no damage dealt.
TEST_F(RetakeResultTest, TheShareStandsOnTheBarsLine)
{
    const auto popup = Build("popups/Popup_InGameDungeonResult_Retake");
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const Engine::Rect bar = ScreenRectOf(*popup, "hpSlider");
        const Engine::Rect share = ScreenRectOf(*popup, "hpRateText");
        // The centres are compared, so bar and text may differ in height and still share a line.
        EXPECT_NEAR(share.Center().y, bar.Center().y, 1.0f) << width << " x " << height;
        EXPECT_GE(share.Left(), bar.Right()) << width << " x " << height;
        const Engine::Rect shareCaption = ScreenRectOf(*popup, "hpRateCaption");
        const Engine::Rect barCaption = ScreenRectOf(*popup, "hpSliderCaption");
        EXPECT_FALSE(Testing::Overlap(share, shareCaption)) << width << " x " << height;
        EXPECT_FALSE(Testing::Overlap(bar, barCaption)) << width << " x " << height;
        EXPECT_FALSE(Testing::Overlap(barCaption, shareCaption)) << width << " x " << height;
        EXPECT_NEAR(barCaption.Left(), bar.Left(), 1.0f) << width << " x " << height;
    }
}

} // namespace
} // namespace Morvane::Template
