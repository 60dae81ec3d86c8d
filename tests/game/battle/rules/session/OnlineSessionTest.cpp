#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/battle/rules/session/RemotePlayerStatRegistrar.h"
#include "game/battle/rules/session/SelfSlotReclaimGuardian.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "lockstep/OnlineRunner.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Morvane::Template {
namespace {

/// This device's session service and a partner's plain runner meet in one relay room on loopback.
class OnlineSessionTest : public Testing::RelayMatchFixture {
protected:
    /// The partner opened the match and is in it with his loadout.
    void StartPartner()
    {
        auto config = std::make_shared<RuntimeConfig>();
        config->Seed = 11;
        config->MaxLife = 10;
        auto partnerPlayer = std::make_shared<RuntimePlayer>();
        partnerPlayer->Nickname = "Partner";
        partnerPlayer->HeroIndices = { 20100 };
        partnerPlayer->HeroLevels = { 7 };
        RelayMatchFixture::StartPartner(JoinRoom("partner"), config, partnerPlayer);
    }
    /// This device joins with its own settings, which lose to the first client's.
    void StartDevice()
    {
        client = JoinRoom("device");
        auto start = service->StartSession(client, [](RuntimeConfig& own) { own.Seed = 99; }, {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
        ASSERT_TRUE(service->IsRunning());
        ASSERT_TRUE(RunUntil([&] { return LocalPlayerSlotResolver::IsResolved(); }));
    }

    Engine::Owned<Relay::RelayClient> client;
};

TEST_F(OnlineSessionTest, AnOnlineStartJoinsThePartnersMatchAndRegistersHisStats)
{
    StartPartner();
    auto calculator = Engine::New<StatCalculator>();
    auto registrar = Engine::New<RemotePlayerStatRegistrar>();
    registrar->Initialize(calculator, nullptr, Engine::Ref<IQuantumSessionService>(service.Get()),
        std::make_shared<BotProfileResolver>(), {});

    StartDevice();
    EXPECT_FALSE(service->IsShuttingDown());

    // The first client's settings won; this device is the match's second player.
    EXPECT_EQ(QuantumViewFrame::Verified()->Config<RuntimeConfig>().Seed, 11);
    EXPECT_EQ(LocalPlayerSlotResolver::UserPlayerIndex(), PlayerNumber(2));
    EXPECT_TRUE(registrar->IsRegistered(0));
    EXPECT_FALSE(registrar->IsRegistered(1));
    EXPECT_EQ(calculator->GetHeroLevel(20100, 0), 7);
    // Each human acts for his own slot only.
    EXPECT_TRUE(SlotAuthorityResolver::HasAuthority(1));
    EXPECT_FALSE(SlotAuthorityResolver::HasAuthority(0));

    registrar->Dispose();
    auto stop = service->StopSession();
    EXPECT_TRUE(RunUntil([&] { return stop.IsDone(); }, nullptr, 5));
}

TEST_F(OnlineSessionTest, TheGuardianTakesTheOwnSlotBackFromABot)
{
    StartPartner();
    StartDevice();
    SwitchSlotControlCommand away;
    away.SlotIndex = 1;
    away.TargetMode = 1;
    ASSERT_EQ(service->Runner()->Send(0, away), Lockstep::SendResult::Sent);
    const auto ownMode = [] { return PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), 1); };
    ASSERT_TRUE(RunUntil([&] { return ownMode() == 1; }));

    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    SelfSlotReclaimGuardian guardian;
    guardian.Tick(*service, 1.0f, true);
    EXPECT_EQ(guardian.ResendCount(), 1);
    EXPECT_TRUE(RunUntil([&] { return ownMode() == 0; }));
    guardian.Tick(*service, 1.0f, true);
    EXPECT_EQ(guardian.ResendCount(), 0);
    MatchPhaseTracker::Reset();
}

/// The local disconnects that the network lifecycle channel raises.
class DisconnectRecorder final : public Engine::Object {
public:
    DisconnectRecorder()
        : channel(Testing::AddGameEventHub()->GetEvent<NetworkLifecycleEventChannel>())
    {
        channel->OnLocalDisconnected.Subscribe(this, &DisconnectRecorder::Disconnected);
    }
    ~DisconnectRecorder() override
    {
        channel->OnLocalDisconnected.Unsubscribe(this, &DisconnectRecorder::Disconnected);
    }
    void Disconnected(Relay::DisconnectCause cause) { causes.push_back(cause); }
    Engine::Ref<NetworkLifecycleEventChannel> channel;
    std::vector<Relay::DisconnectCause> causes;
};

TEST_F(OnlineSessionTest, ARelayLostMidMatchIsRaisedAsTheLocalDisconnect)
{
    // Nothing else listens to the relay client once the lobby is gone: without this the match froze for good, its
    // partner's inputs never coming, and the reconnect flow never started.
    auto recorder = Engine::New<DisconnectRecorder>();
    StartPartner();
    StartDevice();
    server->Stop();
    ASSERT_TRUE(RunUntil([&] { return !recorder->causes.empty(); }, nullptr, 30));
    EXPECT_EQ(recorder->causes.size(), 1u);
    EXPECT_NE(recorder->causes[0], Relay::DisconnectCause::DisconnectByClientLogic);
}

/// A callback of this device's relay client that fails on each frame the room's plugin sends.
class FailingOnFrames final : public Engine::Object, public Relay::RelayCallbacks {
public:
    void OnPluginMessage(std::span<const std::byte>) override { throw std::runtime_error("the frame broke"); }
};

TEST_F(OnlineSessionTest, AnOnlineRunnerThatFailsMidMatchIsRaisedOnceAsTheLocalDisconnect)
{
    auto recorder = Engine::New<DisconnectRecorder>();
    StartPartner();
    StartDevice();
    auto failing = Engine::New<FailingOnFrames>();
    client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(failing.Get(), failing.Get()));
    ASSERT_TRUE(RunUntil([&] { return !recorder->causes.empty(); }, nullptr, 30));
    RunUntil([] { return false; }, nullptr, 0.5);
    client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(failing.Get(), failing.Get()));
    EXPECT_EQ(recorder->causes, std::vector { Relay::DisconnectCause::Exception });
}

/// Counts the errors logged with a text in them.
class ErrorCount {
public:
    explicit ErrorCount(std::string text)
        : _sink(Engine::Log::AddSink(
              [this, text = std::move(text)](Engine::Log::Level level, std::string_view, std::string_view message) {
                  if (level == Engine::Log::Level::Error && message.find(text) != std::string_view::npos)
                      ++count;
              }))
    {
    }
    ~ErrorCount() { Engine::Log::RemoveSink(_sink); }
    int count = 0;

private:
    int _sink;
};

/// The reasons of the starts that failed.
class FailureRecorder final : public Engine::Object {
public:
    void Failed(const std::string& reason) { reasons.push_back(reason); }
    std::vector<std::string> reasons;
};

/// A callback of this device's relay client that fails on the plugin's messages and on the disconnect.
class FailingToTheEnd final : public Engine::Object, public Relay::RelayCallbacks {
public:
    void OnPluginMessage(std::span<const std::byte>) override { throw std::runtime_error("the frame broke"); }
    void OnDisconnected(Relay::DisconnectCause) override { throw std::runtime_error("the disconnect broke"); }
};

TEST_F(OnlineSessionTest, AStartWhoseServiceFailsFailsAtOnceWithThatErrorAndTheErrorIsLoggedOnce)
{
    StartPartner();
    client = JoinRoom("device");
    auto failing = Engine::New<FailingOnFrames>();
    client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(failing.Get(), failing.Get()));
    auto failures = Engine::New<FailureRecorder>();
    service->OnSessionFailed().Subscribe(failures.Get(), &FailureRecorder::Failed);
    ErrorCount errors("the frame broke");
    int frames = 0;
    auto start = service->StartSession(client, {}, {});
    ASSERT_TRUE(RunUntil([&] { return ++frames, start.IsDone(); }));
    RunUntil([] { return false; }, nullptr, 0.3);
    client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(failing.Get(), failing.Get()));
    // Before, the start ended only at its time-out, ten seconds on, and the failure was logged again each frame.
    EXPECT_EQ(failures->reasons, std::vector<std::string> { "the frame broke" });
    EXPECT_LT(frames, 60);
    EXPECT_EQ(errors.count, 1);
    EXPECT_FALSE(service->IsRunning());
}

TEST_F(OnlineSessionTest, AStopWhoseClientFailsToTheEndStillEndsAndSaysSoOnce)
{
    StartPartner();
    StartDevice();
    auto failing = Engine::New<FailingToTheEnd>();
    client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(failing.Get(), failing.Get()));
    ErrorCount errors("broke");
    auto stop = service->StopSession();
    // Before, the failure was logged each frame, and the failing disconnect left the stop waiting for good.
    EXPECT_TRUE(RunUntil([&] { return stop.IsDone(); }, nullptr, 5));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(errors.count, 1);
    client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(failing.Get(), failing.Get()));
}

TEST_F(OnlineSessionTest, AStoppedSessionRaisesNoDisconnect)
{
    auto recorder = Engine::New<DisconnectRecorder>();
    StartPartner();
    StartDevice();
    auto stop = service->StopSession();
    ASSERT_TRUE(RunUntil([&] { return stop.IsDone() && !client->IsConnected(); }, nullptr, 5));
    RunUntil([] { return false; }, nullptr, 0.5);
    EXPECT_TRUE(recorder->causes.empty());
}

} // namespace
} // namespace Morvane::Template
