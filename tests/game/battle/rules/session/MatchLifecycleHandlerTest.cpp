/*
 * Checks how leaving and returning to the application affects the player's slot and the events
 * that listeners hear. The tests feed pause, focus and reachability changes to a handler in a
 * running local match and advance time in ticks of a sixtieth of a second. They then look at two
 * results: the slot's control mode in the verified frame and the events noted by a recorder. The
 * match phase is static state that decides whether a pause touches the slot.
 */
#include "game/battle/rules/session/MatchLifecycleHandler.h"

#include "LocalSessionFixture.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

// Notes each event as text in the order it arrives, with the phase as its enum number: 3 is
// Gameplay and 1 is Lobby.
class Recorder final : public Engine::Object {
public:
    void Background(EMatchPhase phase) { events.push_back("background " + std::to_string(int(phase))); }
    void Foreground(EMatchPhase phase, double seconds)
    {
        events.push_back("foreground " + std::to_string(int(phase)));
        resumedAfter = seconds;
    }
    void Lost() { events.push_back("lost"); }
    void Recovered() { events.push_back("recovered"); }
    std::vector<std::string> events;
    double resumedAfter = -1;
};

/// The application's pause, focus and reachability in a running local match.
class MatchLifecycleHandlerTest : public Testing::LocalSessionFixture {
protected:
    void SetUp() override
    {
        LocalSessionFixture::SetUp();
        Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto hub = Testing::AddGameEventHub();
        channel = hub->GetEvent<NetworkLifecycleEventChannel>();
        // Subscribed before the handler exists, so that an event it raises from its first tick on
        // would be noted.
        channel->OnBackgroundEntered.Subscribe(recorder.Get(), &Recorder::Background);
        channel->OnForegroundResumed.Subscribe(recorder.Get(), &Recorder::Foreground);
        channel->OnInternetReachabilityLost.Subscribe(recorder.Get(), &Recorder::Lost);
        channel->OnInternetReachabilityRecovered.Subscribe(recorder.Get(), &Recorder::Recovered);
        StartLocalSession([](RuntimeConfig& config) { config.Seed = 4; });
        handler = scene.CreateRoot("initializer")->AddComponent<MatchLifecycleHandler>();
        MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
        Ticks(3);
    }
    void TearDown() override
    {
        // The phase and the simulated network are static and outlive the scene, so both are put
        // back for the next test.
        MatchPhaseTracker::Reset();
        Engine::NetworkStatus::Simulate(std::nullopt);
        LocalSessionFixture::TearDown();
    }
    int32_t OwnSlot() const { return LocalPlayerSlotResolver::UserGlobalSlot().Value; }
    // 0 is the player in control, 1 a bot, and 2 a player who is away with a bot still to come. It
    // is read from the verified frame, so a change shows only after a few ticks.
    uint8_t OwnMode() const
    {
        return PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), OwnSlot());
    }
    int32_t PendingTakeover() const
    {
        return PlayerResourceMutation::ReadPendingBotTakeoverFrame(*QuantumViewFrame::Verified(), OwnSlot());
    }

    Engine::Owned<Recorder> recorder = Engine::New<Recorder>();
    Engine::Ref<NetworkLifecycleEventChannel> channel;
    Engine::Ref<MatchLifecycleHandler> handler;
};

TEST_F(MatchLifecycleHandlerTest, APauseHandsTheSlotToALateBotAndTheReturnTakesItBack)
{
    ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    ASSERT_EQ(OwnMode(), 0);
    Engine::SceneManager::SendPause(true);
    Engine::SceneManager::SendPause(true); // a second pause while away changes nothing
    Ticks(6);
    EXPECT_EQ(OwnMode(), 2); // away now, a bot only after the delay
    EXPECT_GT(PendingTakeover(), 0);
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "background 3" }));

    // With the 6 ticks above this makes 600 ticks, or 10 seconds away, which the resume event must
    // report.
    Ticks(10 * 60 - 6);
    Engine::SceneManager::SendPause(false);
    // The event comes from within SendPause, before any tick; the slot itself needs the ticks
    // below to change back.
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "background 3", "foreground 3" }));
    EXPECT_NEAR(recorder->resumedAfter, 10.0, 0.1);
    Ticks(30);
    EXPECT_EQ(OwnMode(), 0);
    EXPECT_EQ(PendingTakeover(), 0);
}

TEST_F(MatchLifecycleHandlerTest, AFocusLostForThirtySecondsHandsTheSlotToABotAtOnce)
{
    Engine::SceneManager::SendFocus(false);
    Ticks(29 * 60);
    EXPECT_TRUE(handler->IsFocusLostPending());
    EXPECT_EQ(OwnMode(), 0);
    EXPECT_TRUE(recorder->events.empty());
    // 1740 + 62 = 1802 ticks, just over the 30 seconds that a lost focus is allowed.
    Ticks(62);
    EXPECT_TRUE(handler->IsInBackground());
    Ticks(6);
    // Mode 1 straight away, not the 2 of a pause: the 30 seconds have already served as the delay.
    EXPECT_EQ(OwnMode(), 1);
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "background 3" }));

    // Focus back after that counts as a return from the background.
    Engine::SceneManager::SendFocus(true);
    EXPECT_FALSE(handler->IsInBackground());
    EXPECT_EQ(recorder->events.back(), "foreground 3");
}

TEST_F(MatchLifecycleHandlerTest, FocusBackWithinTheGraceAndAPauseOutsideGameplaySendNothing)
{
    Engine::SceneManager::SendFocus(false);
    Ticks(10 * 60);
    Engine::SceneManager::SendFocus(true);
    // 35 seconds have now passed since the focus was lost, so the return must have stopped the 30
    // second count.
    Ticks(25 * 60);
    EXPECT_FALSE(handler->IsInBackground());
    EXPECT_TRUE(recorder->events.empty());

    MatchPhaseTracker::SetPhase(EMatchPhase::Lobby);
    Engine::SceneManager::SendPause(true);
    Ticks(6);
    // The event still goes out in the lobby, but the slot keeps its player and no takeover is
    // planned.
    EXPECT_EQ(OwnMode(), 0);
    EXPECT_EQ(PendingTakeover(), 0);
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "background 1" }));
}

TEST_F(MatchLifecycleHandlerTest, ReachabilityIsToldOnlyWhenAChangeOutlastsAPoll)
{
    // Lost just after a poll and back half a second later: the next poll sees nothing new.
    Ticks(int(2.1 * 60) - 3);
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    Ticks(30);
    // Back by another kind of connection than before the loss: the change of kind alone must not
    // be told either.
    Engine::NetworkStatus::Simulate(Engine::Reachability::ViaCarrier);
    Ticks(3 * 60);
    EXPECT_TRUE(recorder->events.empty());
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    Ticks(3 * 60);
    Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
    Ticks(3 * 60);
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "lost", "recovered" }));
}

} // namespace
} // namespace Morvane::Template
