/*
 * Checks what the lobby's entry does with a match left behind, against a real relay server on
 * loopback. A partner client holds the room open while a second client, standing for this device,
 * joins and drops out. CheckAndTryRejoin then works from the stored session record and either
 * loads the battle or forgets the match, and RejoinWatch keeps the scenes and toasts asked for.
 * The fixture's clients and the frames advance only while a test steps them, so waiting is done in
 * bounded polling loops. TearDown clears the static session, phase and configuration that tests
 * share.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/base/DateTime.h"
#include "engine/device/Preferences.h"
#include "game/backend/CavrixConfig.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/session/MatchLifecycleHandler.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/scenes/SceneInitializer_Lobby.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace Morvane::Template::Testing {
namespace {

// Keeps the names in the order they arrive, so a test can compare the whole list and notice a
// second request as well as a missing one.
class RejoinWatch final : public Engine::Object {
public:
    void Toast(const EToastType&, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        toasts.push_back(key);
    }
    void Scene(const std::string& name) { scenes.push_back(name); }
    std::vector<std::string> toasts;
    std::vector<std::string> scenes;
};

/// The lobby's entry with a match left behind: a relay on loopback, the player's models, the lobby's matching service
/// and a partner still in the room.
class LobbyRejoinTest : public PlayerDataFixture {
protected:
    static constexpr const char* Password = "rejoin test";

    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        Relay::RelayServerSettings settings;
        settings.Password = Password;
        server = std::make_unique<Relay::RelayServer>(settings);
        server->Start();
        // The settings name no port, so the endpoint takes the one the server reports once it has
        // started.
        CavrixConfig::RelayEndpoint = "127.0.0.1:" + std::to_string(server->Port());
        CavrixConfig::Password = Password;
        matching = Engine::SceneManager::ActiveScene().CreateRoot("matching")->AddComponent<PhotonMatchingService>();
        // With playOnAwake off, the tests start the entry themselves, after they have prepared the
        // record and the room.
        lobby = Build(R"(<Node with="SceneInitializer_Lobby" playOnAwake="false"/>)")
                    ->GetComponent<SceneInitializer_Lobby>();
        watch = Engine::New<RejoinWatch>();
        toastChannel->OnToastOpen.Subscribe(watch.Get(), &RejoinWatch::Toast);
        hub->GetEvent<SceneEventChannel>()->OnRequestLoadSceneTransition.Subscribe(watch.Get(), &RejoinWatch::Scene);
        session = data->UserNetworkSessionModel();
    }
    void TearDown() override
    {
        PhotonMatchSession::Clear();
        MatchPhaseTracker::Reset();
        // The clients are let go while the server still exists; it is reset only after them and
        // the scene's objects.
        partner = {};
        device = {};
        PlayerDataFixture::TearDown();
        server.reset();
        CavrixConfig::RelayEndpoint.clear();
        CavrixConfig::Password.clear();
    }

    Engine::Owned<Relay::RelayClient> Connect(std::string userId)
    {
        Relay::ClientSettings settings;
        settings.Port = server->Port();
        settings.Password = Password;
        // The version comes from the matching service, so these clients and the lobby's own
        // present the same one to the relay.
        settings.AppVersion = matching->GetAppVersion();
        settings.UserId = std::move(userId);
        auto client = Engine::New<Relay::RelayClient>(settings);
        // An ASSERT cannot be used in a function that returns a value, so a failed connection is
        // only noted here and the client is still returned.
        EXPECT_TRUE(Await(*client, client->ConnectAsync()).Ok());
        return client;
    }
    Relay::OperationResult Await(Relay::RelayClient& client, Engine::Task<Relay::OperationResult> operation)
    {
        for (int i = 0; i < 3000 && !operation.IsDone(); ++i)
            Step(&client);
        // An operation that never finishes yields a result with code -99, so the test fails on it
        // instead of hanging or reading a result that is not there.
        return operation.IsDone() ? operation.Result() : Relay::OperationResult { -99, "not done" };
    }
    void Step(Relay::RelayClient* client = nullptr)
    {
        if (client)
            client->Service();
        // The partner is serviced in each step to keep its side of the room going, but not twice
        // when it is the client being waited for.
        if (partner && partner.Get() != client)
            partner->Service();
        Tick();
        // The relay's answers travel in real time, not game time. With this pause, 3000 steps give
        // an operation at least 4.5 seconds.
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
    }
    bool Run(Engine::Task<>& task)
    {
        for (int i = 0; i < 3000 && !task.IsDone(); ++i)
            Step();
        return task.IsDone();
    }

    /// The partner plays on in the room; this device was in it and dropped out.
    void LeaveAMatchBehind(bool ended)
    {
        partner = Connect("partner");
        Relay::RoomOptions options;
        options.MaxPlayers = 4;
        options.Plugin = "lockstep";
        // The mark is a property of the room itself, so this device can learn that the match is
        // over only by asking the relay.
        if (ended)
            options.CustomProperties.InsertOrAssign("MatchEnded", true);
        ASSERT_TRUE(Await(*partner, partner->CreateRoomAsync("coop-left", options)).Ok());
        // The lobby rejoins under the persistent user id, so the device has to take its seat under
        // the same one.
        device = Connect(PhotonMatchingService::GetOrCreatePersistentUserId());
        ASSERT_TRUE(Await(*device, device->JoinRoomAsync("coop-left")).Ok());
        session->Set("coop-left", "local", device->UserId(), 0, 0);
        ASSERT_TRUE(DropOut());
    }
    /// This device's connection ends without a leave, and the relay has let it go: its seat waits, inactive.
    bool DropOut()
    {
        device->DisconnectAsync().Forget();
        // The partner stays connected throughout, so a count of 1 means that the relay has dropped
        // this device.
        for (int i = 0; i < 3000 && server->ClientCount() > 1; ++i)
            Step(device.Get());
        device = {};
        return server->ClientCount() == 1;
    }

    std::unique_ptr<Relay::RelayServer> server;
    Engine::Ref<PhotonMatchingService> matching;
    Engine::Ref<SceneInitializer_Lobby> lobby;
    Engine::Owned<RejoinWatch> watch;
    Engine::Ref<UserNetworkSessionModel> session;
    Engine::Owned<Relay::RelayClient> partner;
    Engine::Owned<Relay::RelayClient> device;
};

TEST_F(LobbyRejoinTest, AMatchLeftUnderFourMinutesAgoIsRejoinedAndTheBattleLoads)
{
    LeaveAMatchBehind(false);
    auto check = lobby->CheckAndTryRejoin();
    ASSERT_TRUE(Run(check));
    EXPECT_EQ(watch->scenes, (std::vector<std::string> { "3_Game" }));
    EXPECT_TRUE(lobby->RejoinEnteredGame());
    ASSERT_TRUE(PhotonMatchSession::Client());
    EXPECT_TRUE(PhotonMatchSession::IsRejoinSession());
    EXPECT_EQ(PhotonMatchSession::Client()->CurrentRoom()->Name, "coop-left");
    // The record outlives the rejoin, so a second drop-out from the same match still has something
    // to go by.
    EXPECT_TRUE(session->HasPendingSession());
    EXPECT_TRUE(watch->toasts.empty());
}

TEST_F(LobbyRejoinTest, AnEndedMatchIsLeftAndForgottenWithoutAToast)
{
    LeaveAMatchBehind(true);
    // Read before the check, because the call creates an id when none is stored; the comparison at
    // the end shows that the old one was given up.
    const std::string id = PhotonMatchingService::GetOrCreatePersistentUserId();
    auto check = lobby->CheckAndTryRejoin();
    ASSERT_TRUE(Run(check));
    EXPECT_TRUE(watch->scenes.empty());
    EXPECT_FALSE(session->HasPendingSession());
    EXPECT_FALSE(PhotonMatchSession::Client());
    EXPECT_TRUE(watch->toasts.empty());
    EXPECT_NE(PhotonMatchingService::GetOrCreatePersistentUserId(), id);
}

TEST_F(LobbyRejoinTest, ARecordOlderThanFourMinutesIsRefusedWithAToastAndAgedFromTheMatchStartWithoutADisconnect)
{
    const int64_t now = Engine::DateTime::DeviceUtcNow().UtcTicks();
    const int64_t minute = Engine::DateTime::TicksPerMinute;
    const int64_t second = Engine::DateTime::TicksPerSecond;
    // The start lies 241 seconds back, one second past the window. The record holds no disconnect
    // or mark alive, so the start is all there is to age it by.
    session->FromString(R"({"_lastRoomName": "coop-old", "_lastRegion": "local", "_lastMatchStartUtcTicks": )"
        + std::to_string(now - 4 * minute - second) + "}");
    auto check = lobby->CheckAndTryRejoin();
    ASSERT_TRUE(Run(check));
    EXPECT_EQ(watch->toasts, (std::vector<std::string> { "toast_friend_room_not_found" }));
    EXPECT_FALSE(session->HasPendingSession());
    EXPECT_TRUE(watch->scenes.empty());
}

TEST_F(LobbyRejoinTest, AMatchPlayedForLongerThanTheWindowIsRejoinedAfterACrashFromItsLastMarkAlive)
{
    // This device plays on in the room, in the foreground, long after the match started; then it dies without a
    // word, as a crash or a kill leaves it: no disconnect is stamped.
    partner = Connect("partner");
    Relay::RoomOptions options;
    options.MaxPlayers = 4;
    options.Plugin = "lockstep";
    ASSERT_TRUE(Await(*partner, partner->CreateRoomAsync("coop-long", options)).Ok());
    device = Connect(PhotonMatchingService::GetOrCreatePersistentUserId());
    ASSERT_TRUE(Await(*device, device->JoinRoomAsync("coop-long")).Ok());
    // Ten minutes is well past the four-minute window, so judged by its start alone this match
    // would be refused.
    const int64_t started = Engine::DateTime::DeviceUtcNow().UtcTicks() - 10 * Engine::DateTime::TicksPerMinute;
    session->FromString(R"({"_lastRoomName": "coop-long", "_lastRegion": "local", "_lastUserId": ")" + device->UserId()
        + R"(", "_lastMatchStartUtcTicks": )" + std::to_string(started) + "}");
    PhotonMatchSession::SetClient(device);
    // The client and the gameplay phase are in place before the handler is added, so that it finds
    // a match being played.
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    const auto handler
        = Engine::SceneManager::ActiveScene().CreateRoot("lifecycle")->AddComponent<MatchLifecycleHandler>();
    // Four ticks of 0.25 make a second, so this runs one whole mark interval and one second more,
    // enough for at least one mark.
    Ticks(static_cast<int>(MatchLifecycleHandler::ALIVE_MARK_INTERVAL * 4) + 4, 0.25);
    EXPECT_GT(session->LastAliveUtcTicks(), started);
    EXPECT_EQ(session->LastDisconnectUtcTicks(), 0);

    // The handler goes before the connection does; still there, it could see the drop and stamp a
    // disconnect, and the test would no longer show a crash.
    handler->GetNode().Destroy();
    // The session must not hold the old client when the check starts, or the client found at the
    // end would prove nothing.
    PhotonMatchSession::Clear();
    MatchPhaseTracker::Reset();
    ASSERT_TRUE(DropOut());

    auto check = lobby->CheckAndTryRejoin();
    ASSERT_TRUE(Run(check));
    EXPECT_TRUE(watch->toasts.empty());
    EXPECT_EQ(watch->scenes, (std::vector<std::string> { "3_Game" }));
    ASSERT_TRUE(PhotonMatchSession::Client());
    EXPECT_EQ(PhotonMatchSession::Client()->CurrentRoom()->Name, "coop-long");
}

TEST_F(LobbyRejoinTest, ABotMatchStillToBePlayedPassesThroughTheLobbyWithItsTicketAndAFreshMatchState)
{
    // Any amount but 0 will do: it lets the check below tell a fresh match state from an untouched
    // one.
    data->UserInGameModel()->SetCoin(120);
    // Consuming first clears any carry-over already set, so the true result at the end can only
    // come from the lobby's entry.
    data->UserInfoModel()->ConsumeSpeedTicketCarryOver();
    Engine::AudioSystem::Instance().SetPaused(true); // a reconnect ended by leaving the battle
    BotMatchSession::SetActive(std::nullopt, false);
    auto entry = lobby->Initialize();
    const bool done = Run(entry);
    // Cleared before the assertion, which would leave the test on failure with the static bot
    // match still active for the next one.
    BotMatchSession::Clear();
    ASSERT_TRUE(done);
    EXPECT_EQ(watch->scenes, (std::vector<std::string> { "3_Game" }));
    EXPECT_EQ(data->UserInGameModel()->Coin(), 0) << "the match state starts afresh";
    EXPECT_TRUE(data->UserInfoModel()->ConsumeSpeedTicketCarryOver()) << "the reserved ticket carries over";
    EXPECT_FALSE(Engine::AudioSystem::Instance().IsPaused());
}

} // namespace
} // namespace Morvane::Template::Testing
