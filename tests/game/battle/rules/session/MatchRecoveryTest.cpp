/*
 * Checks how a client that lost its online match is frozen, told and restarted, mostly by raising
 * events on the network lifecycle channel by hand, with no relay running. A Requests object
 * listens in place of the popups and the scene loader, and the tests compare what it recorded with
 * the controller's flags and the time scale. The match phase, the bot session, the restart flag
 * and the time scale are shared by the whole process, so SetUp and TearDown put the fixture's part
 * of them in order. The last two tests cover the desync detector and the retry backoff.
 */
#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/DesyncDetector.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/ReconnectController.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/matchmaking/RetryBackoff.h"
#include "lockstep/Runner.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

// Records requests without acting on them. Popup drops its callback, so the controller never hears
// that a popup appeared, which is what the two-second test depends on.
class Requests final : public Engine::Object {
public:
    void Popup(EPopupType type, Callback<void(Engine::Ref<PopupBase>)>) { popups.push_back(type); }
    void Transition(std::string scene) { transitions.push_back(std::move(scene)); }
    void Desync(std::string text) { desyncs.push_back(std::move(text)); }
    std::vector<EPopupType> popups;
    std::vector<std::string> transitions;
    std::vector<std::string> desyncs;
};

/// Asks for the event hub as its scene goes, as many of the game's components do: with the old hub gone, that
/// makes a new one in a scene of its own.
class HubAskedOnDestroy final : public Engine::Component {
protected:
    // Called for its side effect alone. The hub it may bring about during the unload must not be
    // the one left at the end.
    void OnDestroy() override { EventHub::Instance(); }
};

/// A base scene of one root with the event hub.
Engine::Task<> BuildBaseScene(Engine::Ref<Engine::Scene> scene)
{
    // Kept to one root, so that the test can take the first root of the rebuilt scene as the hub's
    // node.
    scene->CreateRoot("boot")->AddComponent<EventHub>();
    co_return;
}

/// The freeze, the popups and the restarts that end an online match this client lost.
class MatchRecoveryTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The hub has to exist before anything else here, as the channels are fetched from it.
        const auto hub = Testing::AddGameEventHub();
        lifecycle = hub->GetEvent<NetworkLifecycleEventChannel>();
        hub->GetEvent<PopupEventChannel>()->OnPopupOpen.Subscribe(requests.Get(), &Requests::Popup);
        hub->GetEvent<SceneEventChannel>()->OnRequestLoadSceneTransition.Subscribe(
            requests.Get(), &Requests::Transition);
        lifecycle->OnDesyncDetected.Subscribe(requests.Get(), &Requests::Desync);
        // A disconnect counts only during an online match, so every test begins in the gameplay
        // phase and the first one leaves it on purpose.
        MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    }
    void TearDown() override
    {
        // These values outlive a test. The time scale is set back after the scenes are unloaded,
        // so nothing they do while going can leave the next test frozen.
        BotMatchSession::Clear();
        MatchPhaseTracker::Reset();
        Engine::Testing::UnloadScenes();
        Engine::Time::SetTimeScale(1);
        BaseFixture::TearDown();
    }
    // Call this before raising an event, as the controller reacts only once it is in the scene.
    // Adding one also ends a restart in progress and thaws the time.
    Engine::Ref<ReconnectController> AddController()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("initializer")->AddComponent<ReconnectController>();
    }

    // Owned by the fixture and not by a scene, so the records can still be read after a restart
    // has unloaded everything.
    Engine::Owned<Requests> requests = Engine::New<Requests>();
    Engine::Ref<NetworkLifecycleEventChannel> lifecycle;
};

TEST_F(MatchRecoveryTest, ADisconnectOutsideAnOnlineMatchIsIgnored)
{
    const auto controller = AddController();
    MatchPhaseTracker::SetPhase(EMatchPhase::Lobby);
    lifecycle->LocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic);
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    // The phase is back at gameplay here, so the active bot match is the one reason left for
    // ignoring the second disconnect.
    BotMatchSession::SetActive(std::nullopt, false);
    lifecycle->LocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic);
    EXPECT_FALSE(controller->IsReconnectFlowActive());
    EXPECT_FALSE(ReconnectController::IsRestartInProgress());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(requests->popups.empty());
}

TEST_F(MatchRecoveryTest, ADisconnectFreezesOnceAndALobbyRequestThenRestartsToTheLobby)
{
    const auto controller = AddController();
    lifecycle->LocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic);
    // A repeated disconnect must change nothing: one popup is expected below, not two.
    lifecycle->LocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic);
    EXPECT_EQ(requests->popups, (std::vector<EPopupType> { EPopupType::Popup_PhotonReconnect }));
    EXPECT_TRUE(controller->IsReconnectFlowActive());
    EXPECT_TRUE(ReconnectController::IsRestartInProgress());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

    // The restart to the lobby happens within this call, which is why no frame is run before the
    // checks.
    lifecycle->ReturnToLobbyRequested();
    EXPECT_EQ(requests->transitions, (std::vector<std::string> { "2_Lobby" }));
    EXPECT_TRUE(controller->IsRestartExecuted());
    EXPECT_FALSE(controller->IsReconnectFlowActive());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Once restarted, neither the popup's button nor a second request restarts again.
    lifecycle->ReconnectConfirmed();
    lifecycle->ReturnToLobbyRequested();
    // At sixty frames a second this is three seconds, longer than the two-second wait for the
    // popup, so a timer left running would show as a second transition.
    Ticks(3 * 60);
    EXPECT_EQ(requests->transitions.size(), 1u);
}

TEST_F(MatchRecoveryTest, AReconnectPopupThatNeverAppearedRestartsAfterTwoSecondsAndANewSceneThaws)
{
    const auto controller = AddController();
    lifecycle->LocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic);
    // At sixty frames a second, 110 frames are 1.83 seconds, just short of the wait. The loop's 15
    // further frames reach 2.08 seconds and so cover its end.
    Ticks(110);
    EXPECT_FALSE(controller->IsRestartExecuted());
    // The restart rebuilds from the base scene from the next frame on, the controller's scene going with the rest.
    for (int frame = 0; frame < 15 && !controller->IsRestartExecuted(); ++frame)
        Tick();
    EXPECT_TRUE(controller->IsRestartExecuted());
    EXPECT_TRUE(requests->transitions.empty()); // to the base scene, not the lobby
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Frozen again by hand, so that the thaw checked below can come only from the new controller.
    Engine::Time::SetTimeScale(0);
    AddController();
    EXPECT_FALSE(ReconnectController::IsRestartInProgress());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(MatchRecoveryTest, TheReconnectButtonRebuildsTheGameFromTheBaseSceneWithItsOwnSingletons)
{
    // The base scene carries the event hub, of which a second copy gives way to the first: loaded beside the
    // battle's scene (here the test's, with its hub) it removed itself, and the screen stayed empty for good once
    // the old scenes were gone.
    Engine::SceneManager::RegisterScene(ReconnectController::BASE_SCENE_NAME, BuildBaseScene);
    // Must survive the rebuild. The reference tests false once its node is destroyed, which makes
    // the later check meaningful.
    const auto kept = Engine::SceneManager::KeepAcrossScenes().CreateRoot("kept");
    Engine::SceneManager::ActiveScene().CreateRoot("late")->AddComponent<HubAskedOnDestroy>();
    AddController();
    lifecycle->LocalDisconnected(Relay::DisconnectCause::ClientTimeout);
    ASSERT_EQ(requests->popups, (std::vector<EPopupType> { EPopupType::Popup_PhotonReconnect }));
    lifecycle->ReconnectConfirmed();
    // The rebuild starts on the next frame, so it needs some frames to finish.
    Ticks(10);

    EXPECT_TRUE(kept);
    std::vector<Engine::Ref<Engine::Scene>> scenes = Engine::SceneManager::Scenes();
    // The scene that is kept across loads is listed with the others and has to be taken out before
    // counting what the rebuild left.
    std::erase_if(scenes, [](const auto& scene) { return scene.Get() == &Engine::SceneManager::KeepAcrossScenes(); });
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]->Name(), ReconnectController::BASE_SCENE_NAME);
    // An empty scene gives null here, so the test ends at the assertion and not by indexing an
    // empty list.
    const Engine::Ref<Engine::Node> boot = scenes[0]->Roots().empty() ? nullptr : scenes[0]->Roots()[0];
    ASSERT_TRUE(boot);
    EXPECT_TRUE(EventHub::HasInstance());
    // HasInstance would also be true of a stray hub in a scene of its own. Comparing the nodes
    // proves that the base scene's hub is the one in use.
    EXPECT_EQ(&EventHub::Instance()->GetNode(), boot.Get());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(MatchRecoveryTest, ARestartShutsTheRunningSessionDownAndTheSceneStillEndsCleanly)
{
    const auto service
        = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
    const auto start = service->StartLocalTutorialSession([](RuntimeConfig& config) { config.Seed = 2; }, {});
    Tick(0.1);
    ASSERT_TRUE(QuantumViewFrame::RunningGame());
    AddController();
    lifecycle->ReturnToLobbyRequested();
    // Fetched anew after the restart, which may already have removed the game. A game that is gone
    // and one that is still there but stopped are both accepted.
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    EXPECT_TRUE(!game || !game->IsRunning());
    EXPECT_EQ(requests->transitions, (std::vector<std::string> { "2_Lobby" }));
    Ticks(5);
    // Unloads the scenes and carries out the pending destruction at once. The frames after it
    // would bring out anything that still refers to the ended session.
    Engine::SceneManager::UnloadAll();
    Engine::Object::DestroyPending();
    Ticks(2);
}

TEST_F(MatchRecoveryTest, OnlyTheFirstChecksumErrorIsToldAndOpensTheDesyncPopup)
{
    const auto service
        = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
    Engine::SceneManager::ActiveScene().CreateRoot("initializer")->AddComponent<DesyncDetector>();
    service->OnChecksumError().Raise(120);
    // A later frame with the same trouble must add no message, popup or logged error, hence the
    // single entry of frame 120 in each check.
    service->OnChecksumError().Raise(150);
    EXPECT_EQ(requests->desyncs, (std::vector<std::string> { "frame=120" }));
    EXPECT_EQ(requests->popups, (std::vector<EPopupType> { EPopupType::Popup_PhotonDesync }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[Desync] Quantum checksum error frame=120"), std::string::npos);
}

TEST_F(MatchRecoveryTest, TheBackoffDoublesItsWaitAndGivesUpAfterTheLastFailure)
{
    // Starts at a wait of one second and allows four failures. The first three are followed by
    // waits of 1, 2 and 4 seconds, and the fourth ends the trying.
    RetryBackoff backoff(1, 4);
    EXPECT_TRUE(backoff.CanTry());
    const double waits[] = { 1, 2, 4 };
    for (const double wait : waits) {
        backoff.RecordFailure();
        // Brackets each wait closely: for the two-second one, 1.95 seconds is too early and 2.05
        // is enough.
        Tick(wait - 0.05);
        EXPECT_FALSE(backoff.CanTry()) << wait;
        Tick(0.1);
        EXPECT_TRUE(backoff.CanTry()) << wait;
    }
    backoff.RecordFailure();
    EXPECT_EQ(backoff.FailureCount(), 4);
    // One more doubling would be a wait of 8 seconds. A refusal after 60 therefore means that it
    // gave up, not that it is still waiting.
    Tick(60);
    EXPECT_FALSE(backoff.CanTry());
    backoff.Reset();
    EXPECT_TRUE(backoff.CanTry());
    EXPECT_EQ(backoff.FailureCount(), 0);
}

} // namespace
} // namespace Morvane::Template
