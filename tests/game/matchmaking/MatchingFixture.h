/*
 * Runs the matching service against a real relay while the test drives the frames itself. `SetUp`
 * starts the relay, or points at one in another process, and writes its address to the shared
 * configuration; `AddService` then creates the service and hooks up the recorder. Partner helpers
 * read the service's app version and the local server's port, so they need both to exist.
 * `RunUntil` moves everything on: it services the partner, ticks the engine and sleeps briefly so
 * that the relay can answer.
 */
#pragma once

// A relay on a loopback port, this device's matching service in a scene, and a partner who is a plain relay client
// speaking the room format of the matching service.

#include "engine/base/BaseFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/CavrixConfig.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/GameEventHub.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Morvane::Template::Testing {

/// Records what the matching service reports.
class MatchingRecorder final : public Engine::Object {
public:
    // Has to run before matching starts, since events raised earlier are not in the log.
    void Watch(PhotonMatchingService& service)
    {
        service.OnMatchingSuccess().Subscribe(this, &MatchingRecorder::Success);
        service.OnMatchingFailed().Subscribe(this, &MatchingRecorder::Failed);
        service.OnMatchingTimeout().Subscribe(this, &MatchingRecorder::Timeout);
        service.OnMatchCompleteStarted().Subscribe(this, &MatchingRecorder::CompleteStarted);
        service.OnFriendRoomCreated().Subscribe(this, &MatchingRecorder::RoomCreated);
        service.OnFriendRoomJoinFailed().Subscribe(this, &MatchingRecorder::JoinFailed);
        service.OnFriendMatchConnectionLost().Subscribe(this, &MatchingRecorder::ConnectionLost);
    }
    void Success() { Log.push_back("success"); }
    void Failed(const std::string& reason) { Log.push_back("failed " + reason); }
    void Timeout() { Log.push_back("timeout"); }
    void CompleteStarted() { Log.push_back("complete"); }
    void RoomCreated(const std::string& code)
    {
        Code = code;
        Log.push_back("created");
    }
    void JoinFailed(const std::string& reason) { Log.push_back("join failed " + reason); }
    void ConnectionLost(const std::string& reason) { Log.push_back("lost " + reason); }
    // Compares whole entries: "failed" does not match "failed " followed by a reason.
    bool Has(const std::string& entry) const { return std::ranges::find(Log, entry) != Log.end(); }

    std::vector<std::string> Log;
    std::string Code;
};

class MatchingFixture : public Engine::Testing::BaseFixture {
protected:
    static constexpr const char* Password = "matching test";

    void SetUp() override
    {
        BaseFixture::SetUp();
        folder.emplace(device.Path() / "device");
        // With an external port `server` stays null, and the endpoint below uses the given port
        // instead.
        if (!externalRelayPort) {
            Relay::RelayServerSettings settings;
            settings.Password = Password;
            server = std::make_unique<Relay::RelayServer>(settings);
            server->Start();
        }
        CavrixConfig::RelayEndpoint
            = "127.0.0.1:" + std::to_string(externalRelayPort ? *externalRelayPort : server->Port());
        CavrixConfig::Password = Password;
        AddGameEventHub();
        recorder = Engine::New<MatchingRecorder>();
    }
    void TearDown() override
    {
        // These are static and would otherwise carry over into the next test.
        PhotonMatchSession::Clear();
        MatchPhaseTracker::Reset();
        PhotonMatchingService::ForceRoomName.clear();
        partner = {};
        // The scenes go while the recorder still exists, because the service in them reports to
        // it.
        Engine::Testing::UnloadScenes();
        recorder = {};
        // Let background disconnects finish before the relay goes.
        for (int i = 0; i < 20; ++i)
            Tick(1.0 / 60);
        server.reset();
        CavrixConfig::RelayEndpoint.clear();
        CavrixConfig::Password.clear();
        folder.reset();
        BaseFixture::TearDown();
    }

    /// This device's service on a node of its own, with optional fields set before it starts.
    Engine::Ref<PhotonMatchingService> AddService()
    {
        auto node = Engine::SceneManager::ActiveScene().CreateRoot("matching");
        service = node->AddComponent<PhotonMatchingService>();
        recorder->Watch(*service);
        return service;
    }

    // Call only after `AddService`, or once `service` is set some other way, and with a relay in
    // this process: both pointers are used unchecked.
    Relay::ClientSettings PartnerSettings(const std::string& userId) const
    {
        Relay::ClientSettings settings;
        settings.Port = server->Port();
        settings.Password = Password;
        settings.AppVersion = service->GetAppVersion();
        settings.UserId = userId;
        return settings;
    }

    /// The partner connects; the frames run meanwhile.
    Engine::Owned<Relay::RelayClient> ConnectPartner(const std::string& userId = "partner")
    {
        auto client = Engine::New<Relay::RelayClient>(PartnerSettings(userId));
        auto connect = client->ConnectAsync();
        // The new client is not yet in `partner`, so it is passed as the extra one to service;
        // otherwise nothing would move its connection on.
        EXPECT_TRUE(RunUntil([&] { return connect.IsDone(); }, client.Get()));
        EXPECT_TRUE(connect.Result().Ok());
        return client;
    }

    /// Runs one of the partner's operations to its end.
    Relay::OperationResult Await(Relay::RelayClient& client, Engine::Task<Relay::OperationResult> operation)
    {
        EXPECT_TRUE(RunUntil([&] { return operation.IsDone(); }, &client));
        // An unfinished task has no result to read, so running out of frames yields code -99
        // instead.
        return operation.IsDone() ? operation.Result() : Relay::OperationResult { -99, "not done" };
    }

    /// Frames of 1/60 s on the virtual clock while the relay runs in real time.
    bool RunUntil(const std::function<bool()>& done, Relay::RelayClient* extra = nullptr, double virtualSeconds = 30)
    {
        // The limit counts frames, not real time: 30 s gives 1800 frames, each with at least 1.5
        // ms of sleep, so about 2.7 s or more on the wall clock.
        const int frames = static_cast<int>(virtualSeconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            if (extra)
                extra->Service();
            // When the extra client is also `partner`, it is serviced once a frame, not twice.
            if (partner && partner.Get() != extra)
                partner->Service();
            Tick(1.0 / 60);
            // The virtual clock runs about eleven times faster than this sleep, so without it
            // time-outs could pass before the relay had answered.
            std::this_thread::sleep_for(std::chrono::microseconds(1500));
        }
        return done();
    }
    void RunFor(double virtualSeconds)
    {
        // The condition never holds, so every frame is used: 2 s makes 120 frames, with `partner`
        // serviced throughout.
        RunUntil([] { return false; }, nullptr, virtualSeconds);
    }

    /// Set before `SetUp` by a device that plays against another process's relay.
    std::optional<uint16_t> externalRelayPort;
    // Declared before `folder`, which lies inside it, so that it is destroyed after it.
    Engine::Testing::TemporaryFolder device;
    std::optional<Engine::DataFolder> folder;
    std::unique_ptr<Relay::RelayServer> server;
    // Empty until `AddService` or a derived fixture sets it; the node in the scene holds the
    // component.
    Engine::Ref<PhotonMatchingService> service;
    Engine::Owned<MatchingRecorder> recorder;
    // Assigned by the test, usually from `ConnectPartner`; from then on `RunUntil` services it
    // each frame.
    Engine::Owned<Relay::RelayClient> partner;
};

} // namespace Morvane::Template::Testing
