/*
 * Drives the handlers that end a match, one per battle mode, through the events that can end it
 * and records the popups they ask for. An ending event or a direct request marks the match as
 * ended in static state at once; the result popup follows after a delay in scaled time. The modes
 * differ in which events they accept, how long they wait, when the Result phase begins and which
 * popup they open. Enabling a handler resets the static state, so a test adds its handler before
 * it sets a pending end reason.
 */
#include "game/battle/rules/flow/GameResultHandler.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/flow/DungeonRetakeGameResultHandler.h"
#include "game/battle/rules/flow/PvpGameResultHandler.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/devtools/BalanceTestMatchSession.h"

#include <gtest/gtest.h>
#include <vector>

namespace Morvane::Template {
namespace {

class PopupRequests final : public Engine::Component {
public:
    // Stores the requested type and leaves the callback uncalled, so no real popup is needed and a
    // repeated request shows as a second entry.
    void Open(EPopupType type, const Callback<void(Engine::Ref<PopupBase>)>&) { opened.push_back(type); }
    std::vector<EPopupType> opened;
};

/// Counts the closings of every toast.
class ToastClosings final : public Engine::Component {
public:
    void Closed() { ++count; }
    int count = 0;
};

class GameResultHandlerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        requests = scene.CreateRoot("requests")->AddComponent<PopupRequests>();
        hub->GetEvent<PopupEventChannel>()->OnPopupOpen.Subscribe(requests.Get(), &PopupRequests::Open);
        // Starting from Gameplay makes the later move to Result visible.
        MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    }
    void TearDown() override
    {
        // Time scale and match phase are global; both are put back before the scene is taken down
        // so that the next test starts from normal values.
        Engine::Time::SetTimeScale(1);
        MatchPhaseTracker::Reset();
        SceneFixture::TearDown();
    }
    // Puts the handler on a node of its own, so a test can destroy that node to stand for the end
    // of a scene.
    template <typename Handler> Engine::Ref<Handler> Add()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("result")->AddComponent<Handler>();
    }

    Engine::Ref<EventHub> hub;
    Engine::Ref<PopupRequests> requests;
};

TEST_F(GameResultHandlerTest, TheFirstEndWinsAndThePopupWaitsForScaledTime)
{
    const auto handler = Add<GameResultHandler>();
    EXPECT_FALSE(GameResultHandler::IsEnded());
    hub->GetEvent<WaveEventChannel>()->StageClear(true);
    // The battle has already ended as a win, so this loss must change nothing; the single popup
    // below confirms it.
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    EXPECT_TRUE(GameResultHandler::IsEnded());
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::Result);

    // Paused, the half second before the popup does not pass.
    const auto closings = Engine::SceneManager::ActiveScene().CreateRoot("toasts")->AddComponent<ToastClosings>();
    hub->GetEvent<ToastEventChannel>()->OnAllToastClose.Subscribe(closings.Get(), &ToastClosings::Closed);
    Engine::Time::SetTimeScale(0);
    // Sixty steps of 0.1 s are six seconds of unscaled time, far beyond the half-second delay, and
    // still nothing opens.
    Ticks(60, 0.1);
    EXPECT_TRUE(requests->opened.empty());
    EXPECT_EQ(closings->count, 0);
    Engine::Time::SetTimeScale(1);
    // One second of running time is enough to pass the delay, and both the popup and the closing
    // of toasts happen once.
    Ticks(10, 0.1);
    EXPECT_EQ(requests->opened, std::vector<EPopupType> { EPopupType::Popup_InGameResult });
    EXPECT_EQ(closings->count, 1) << "no notice of the battle stands over its result";
}

TEST_F(GameResultHandlerTest, AConfirmedDesyncEndsWithItsReasonOnceAndTheNextMatchStartsClean)
{
    const auto handler = Add<GameResultHandler>();
    GameResultHandler::SetPendingEndReason(EGameEndReason::ChecksumError);
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    EXPECT_TRUE(handler->IsResultHandled());
    // Ending the match uses up the pending reason, so it cannot be applied a second time.
    EXPECT_EQ(GameResultHandler::PendingEndReason(), EGameEndReason::None);

    // The next scene's handler resets the static state when enabled.
    handler->GetNode().Destroy();
    // Destruction is deferred, so it is flushed here to have the old handler gone before the next
    // one is added.
    Engine::Object::DestroyPending();
    // A reason left over between two matches, which the new handler has to discard.
    GameResultHandler::SetPendingEndReason(EGameEndReason::ChecksumError);
    const auto next = Add<GameResultHandler>();
    EXPECT_FALSE(GameResultHandler::IsEnded());
    EXPECT_EQ(GameResultHandler::PendingEndReason(), EGameEndReason::None);
}

TEST_F(GameResultHandlerTest, PvpEndsOnALifeDepletionOnlyWhenAReasonIsPending)
{
    const auto handler = Add<PvpGameResultHandler>();
    // Neither event ends a PvP match on its own, so the life depletion after it is ignored until a
    // reason has been set.
    hub->GetEvent<WaveEventChannel>()->StageClear(false);
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    EXPECT_FALSE(GameResultHandler::IsEnded());

    GameResultHandler::SetPendingEndReason(EGameEndReason::ChecksumError);
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    EXPECT_TRUE(GameResultHandler::IsEnded());
    // The Result phase waits for the intro in PvP.
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::Gameplay);
    // The match already counts as ended at this point; the phase and the popup follow within this
    // second.
    Ticks(10, 0.1);
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::Result);
    EXPECT_EQ(requests->opened, std::vector<EPopupType> { EPopupType::Popup_InGamePvPResult });
}

TEST_F(GameResultHandlerTest, TheRetakeEndsOnlyThroughItsFlowAndOpensItsOwnPopup)
{
    const auto handler = Add<DungeonRetakeGameResultHandler>();
    // The two events that end a normal battle leave the retake running, which waits for an
    // explicit request.
    hub->GetEvent<WaveEventChannel>()->StageClear(true);
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    EXPECT_FALSE(GameResultHandler::IsEnded());
    EXPECT_EQ(handler->TargetRemainingHp(), 0);

    handler->RequestEndMatch(false, EGameEndReason::GameConditionLost, true);
    // Ten steps make 1.0 s, short of the 1.5 s delay; six more reach 1.6 s. With the normal
    // half-second delay the popup would already be open here.
    Ticks(10, 0.1);
    EXPECT_TRUE(requests->opened.empty()); // it waits a second and a half
    Ticks(6, 0.1);
    EXPECT_EQ(requests->opened, std::vector<EPopupType> { EPopupType::Popup_InGameDungeonResult_Retake });
}

TEST_F(GameResultHandlerTest, LeavingTheBattleEndsEveryModesMatchOnceWithItsOwnResult)
{
    // Leaves twice in a row and then runs two seconds, longer than the delay of either mode used
    // here, so a second result would have had time to appear.
    const auto leaveTwice = [&] {
        hub->GetEvent<PlayerEventChannel>()->ForceKill();
        hub->GetEvent<PlayerEventChannel>()->ForceKill();
        Ticks(20, 0.1);
    };
    const auto coop = Add<GameResultHandler>();
    leaveTwice();
    EXPECT_TRUE(GameResultHandler::IsEnded());
    EXPECT_EQ(requests->opened, std::vector<EPopupType> { EPopupType::Popup_InGameResult });

    // The first handler is removed so that the duel's handler alone answers the next leave.
    coop->GetNode().Destroy();
    Engine::Object::DestroyPending();
    requests->opened.clear();
    // The first match moved the phase to Result, so it is set back; otherwise the phase check
    // below would pass without the duel doing anything.
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    const auto duel = Add<PvpGameResultHandler>();
    leaveTwice();
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::Result);
    EXPECT_EQ(requests->opened, std::vector<EPopupType> { EPopupType::Popup_InGamePvPResult });
}

TEST_F(GameResultHandlerTest, TheBalanceTestNeverEndsThroughThisPath)
{
    BalanceTestMatchSession::IsActive = true;
    const auto handler = Add<GameResultHandler>();
    // Calls the request directly, so the refusal must lie in the request itself and not in the
    // event subscriptions.
    handler->RequestEndMatch(true, EGameEndReason::Victory, false);
    // The flag is static and is cleared before the checks, so that later tests can end their
    // matches normally.
    BalanceTestMatchSession::IsActive = false;
    EXPECT_FALSE(GameResultHandler::IsEnded());
    EXPECT_FALSE(handler->IsResultHandled());
}

} // namespace
} // namespace Morvane::Template
