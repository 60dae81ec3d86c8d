#pragma once

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "lockstep/OnlineRunner.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"
#include "simulation/MatchDefinition.h"
#include "simulation/RuntimeSessionCodec.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Morvane::Template::Testing {

/// This device's session service beside the relay server in this process, and a partner's plain runner that may
/// join its room. Frames run on the virtual clock for this device, real time for the partner. `Base` is the fixture
/// the match stands on (a HUD's, say), one of `BaseFixture`'s kind.
template <typename Base> class RelayMatchFixtureOn : public Base {
protected:
    static constexpr const char* Password = "session test";

    void SetUp() override
    {
        Base::SetUp();
        Relay::RelayServerSettings settings;
        settings.Password = Password;
        server = std::make_unique<Relay::RelayServer>(settings);
        server->Start();
        service = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
    }
    void TearDown() override
    {
        partner.reset();
        Engine::Testing::UnloadScenes();
        server.reset();
        Base::TearDown();
    }
    /// A connected client in the room, created by the first to join.
    Engine::Owned<Relay::RelayClient> JoinRoom(std::string userId, std::string room = "coop", int maxPlayers = 4)
    {
        Relay::ClientSettings settings;
        settings.Port = server->Port();
        settings.Password = Password;
        settings.AppVersion = "test";
        settings.UserId = std::move(userId);
        settings.OperationTimeoutSeconds = 15;
        auto joining = Engine::New<Relay::RelayClient>(settings);
        auto connect = joining->ConnectAsync();
        EXPECT_TRUE(RunUntil([&] { return connect.IsDone(); }, joining.Get()));
        Relay::RoomOptions options;
        options.MaxPlayers = maxPlayers;
        options.Plugin = "lockstep";
        auto join = joining->JoinOrCreateRoomAsync(room, options);
        EXPECT_TRUE(RunUntil([&] { return join.IsDone(); }, joining.Get()));
        EXPECT_TRUE(join.Result().Ok());
        return joining;
    }
    /// The partner's runner opens the match over `client`, in its room, with `config`, and joins it as its first
    /// player. `extra` is serviced beside it while it waits (the partner's client, where a test keeps it).
    void StartPartner(Engine::Owned<Relay::RelayClient> client, std::shared_ptr<RuntimeConfig> config,
        std::shared_ptr<RuntimePlayer> player = std::make_shared<RuntimePlayer>(), Relay::RelayClient* extra = nullptr)
    {
        partner = std::make_unique<Lockstep::OnlineRunner>(
            std::make_shared<MatchDefinition>(), std::make_shared<RuntimeSessionCodec>(), std::move(client));
        auto started = partner->StartAsync(std::move(config), false, 20);
        ASSERT_TRUE(RunUntil([&] { return started.IsDone(); }, extra));
        ASSERT_TRUE(started.IsSucceeded());
        ASSERT_TRUE(partner->AddPlayer(0, std::move(player)));
        ASSERT_TRUE(RunUntil([&] { return partner->PlayerOf(0).has_value(); }, extra));
    }
    bool RunUntil(const std::function<bool()>& done, Relay::RelayClient* extra = nullptr, double seconds = 15)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (partner)
                partner->Service(1.0 / 60);
            if (extra)
                extra->Service();
            Engine::Testing::BaseFixture::Tick(1.0 / 60);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return done();
    }

    std::unique_ptr<Relay::RelayServer> server;
    Engine::Ref<QuantumSessionService> service;
    std::unique_ptr<Lockstep::OnlineRunner> partner;
};

class RelayMatchFixture : public RelayMatchFixtureOn<Engine::Testing::BaseFixture> { };

} // namespace Morvane::Template::Testing
