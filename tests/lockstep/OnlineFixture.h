#pragma once

// Online runners of the small test game meeting through a relay on loopback, each on its own connection (and, when
// asked, behind its own bad link), serviced together in real time.

#include "OnlineLinkShim.h"
#include "TestGame.h"
#include "lockstep/OnlineRunner.h"
#include "server/relay/RelayServer.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace OnlineTest {

using namespace Lockstep;

/// A synced event every tick, so that a test can read every verified frame.
struct EventTicked {
    static constexpr int32_t EventId = 10;
    static constexpr bool Synced = true;
    int32_t Tick;
};

class TickSystem final : public System {
public:
    const char* Name() const override { return "TickSystem"; }
    void Update(Frame& f) override { f.Raise(EventTicked { f.Number() }); }
};

/// Changes the state at one tick on one client only, as a bug or a cheat would.
class CorruptSystem final : public System {
public:
    explicit CorruptSystem(int32_t tick)
        : _tick(tick)
    {
    }
    const char* Name() const override { return "CorruptSystem"; }
    void Update(Frame& f) override
    {
        if (f.Number() == _tick)
            f.Globals<TestGame::Globals>().Spawned += 1000;
    }

private:
    int32_t _tick;
};

class Codec final : public SessionCodec {
public:
    std::vector<std::byte> EncodeConfig(const SessionConfig& config) const override
    {
        return Int(dynamic_cast<const TestGame::Config&>(config).Seed);
    }
    std::shared_ptr<const SessionConfig> DecodeConfig(std::span<const std::byte> bytes) const override
    {
        if (bytes.size() != 4)
            return nullptr;
        auto config = std::make_shared<TestGame::Config>();
        std::memcpy(&config->Seed, bytes.data(), 4);
        return config;
    }
    std::vector<std::byte> EncodePlayer(const PlayerData& player) const override
    {
        return Int(dynamic_cast<const TestGame::Player&>(player).Level);
    }
    std::shared_ptr<const PlayerData> DecodePlayer(std::span<const std::byte> bytes) const override
    {
        if (bytes.size() != 4)
            return nullptr;
        auto player = std::make_shared<TestGame::Player>();
        std::memcpy(&player->Level, bytes.data(), 4);
        return player;
    }

private:
    static std::vector<std::byte> Int(int32_t value)
    {
        std::vector<std::byte> bytes(4);
        std::memcpy(bytes.data(), &value, 4);
        return bytes;
    }
};

/// One device of the match: its link, relay client and runner, and what it saw.
struct Device {
    std::unique_ptr<OnlineLinkShim> Link;
    Engine::Owned<Relay::RelayClient> Client;
    std::unique_ptr<OnlineRunner> Runner;
    std::map<int32_t, uint64_t> Checksums; // verified tick -> checksum
    std::vector<int32_t> Spawned;
    int32_t StartedEvents = 0;
    std::vector<int32_t> Mismatches;
    int32_t Player = -1;
    std::vector<Subscription> Subscriptions;
    bool Serviced = true;
};

class OnlineFixture : public ::testing::Test {
public:
    static constexpr const char* Password = "lockstep test";
    static constexpr const char* RoomName = "match";

protected:
    void SetUp() override { StartRelay(true); }
    /// Starts the relay (again, before anyone joins). `quickToDrop` gives up on a silent connection within two
    /// seconds, so that a test that kills a client sees its player turn inactive soon; otherwise the relay waits as
    /// long as a real one, which a live client on a lossy link needs: its resends back off past two seconds when a
    /// packet is lost twice running. The match's clock runs `clockRate` times as fast as real time, or, `held`, stands
    /// where `SettleFrame` moves it.
    void StartRelay(bool quickToDrop, double clockRate = 1, bool held = false)
    {
        _server.reset();
        Relay::RelayServerSettings settings;
        settings.Password = Password;
        settings.PluginClockRate = clockRate;
        settings.HeldPluginClock = held;
        if (quickToDrop) {
            settings.PeerTimeoutMinimumMs = 1000;
            settings.PeerTimeoutMaximumMs = 2000;
        }
        _server = std::make_unique<Relay::RelayServer>(settings);
        _server->Start();
    }
    void TearDown() override
    {
        _devices.clear();
        _server.reset();
    }

    /// A device connected and in the match's room, its runner not started yet.
    Device& Join(std::string userId, std::optional<LinkQuality> link = std::nullopt,
        std::function<void(TestGame::Game&)> adjust = {}, bool rejoin = false)
    {
        auto device = std::make_unique<Device>();
        Relay::ClientSettings settings;
        settings.Port = _server->Port();
        if (link) {
            device->Link = std::make_unique<OnlineLinkShim>(_server->Port(), *link, uint32_t(_devices.size() + 1));
            settings.Port = device->Link->Port();
        }
        settings.Password = Password;
        settings.AppVersion = "test";
        settings.UserId = std::move(userId);
        settings.OperationTimeoutSeconds = 15;
        device->Client = Engine::New<Relay::RelayClient>(settings);
        auto connect = device->Client->ConnectAsync();
        RunUntil([&] { return connect.IsDone(); }, 15, device.get());
        EXPECT_TRUE(connect.IsDone() && connect.Result().Ok());
        Relay::RoomOptions options;
        options.MaxPlayers = 4;
        options.Plugin = "lockstep";
        auto join = rejoin ? device->Client->RejoinRoomAsync(RoomName)
                           : device->Client->JoinOrCreateRoomAsync(RoomName, options);
        RunUntil([&] { return join.IsDone(); }, 15, device.get());
        EXPECT_TRUE(join.IsDone() && join.Result().Ok()) << (join.IsDone() ? join.Result().Message : "no answer");

        auto game = std::make_shared<TestGame::Game>();
        game->ExtraSystems.push_back([] { return std::make_unique<TickSystem>(); });
        if (adjust)
            adjust(*game);
        device->Runner = std::make_unique<OnlineRunner>(game, std::make_shared<Codec>(), device->Client);
        Device* raw = device.get();
        device->Subscriptions.push_back(device->Runner->Events().Subscribe<EventTicked>(
            [raw](const EventTicked& e) { raw->Checksums[e.Tick] = raw->Runner->Verified()->Checksum(); }));
        device->Subscriptions.push_back(device->Runner->Events().Subscribe<TestGame::EventSpawned>(
            [raw](const TestGame::EventSpawned& e) { raw->Spawned.push_back(e.Value); }));
        device->Subscriptions.push_back(device->Runner->Events().Subscribe<TestGame::EventStarted>(
            [raw](const TestGame::EventStarted&) { ++raw->StartedEvents; }));
        device->Runner->OnChecksumError = [raw](int32_t tick, uint64_t, uint64_t) { raw->Mismatches.push_back(tick); };
        device->Runner->OnLocalPlayerAdded = [raw](int32_t, int32_t player) { raw->Player = player; };
        _devices.push_back(std::move(device));
        return *_devices.back();
    }

    /// Starts the device's runner with its own seed and adds its player; waits for the confirmation.
    void Start(Device& device, int32_t seed, bool rejoin = false, double seconds = 15)
    {
        auto config = std::make_shared<TestGame::Config>();
        config->Seed = seed;
        auto start = device.Runner->StartAsync(config, rejoin, 20);
        RunUntil([&] { return start.IsDone(); }, seconds);
        ASSERT_TRUE(start.IsSucceeded()) << "the session did not start";
        auto player = std::make_shared<TestGame::Player>();
        player->Level = seed;
        ASSERT_TRUE(device.Runner->AddPlayer(0, player));
        ASSERT_TRUE(RunUntil([&] { return device.Player >= 0; }, seconds)) << "the player was not confirmed";
    }

    void ServiceAll(double seconds, Device* extra = nullptr)
    {
        for (auto& device : _devices)
            if (device->Serviced)
                device->Runner->Service(seconds);
        if (extra)
            extra->Client->Service();
    }

    /// One frame of 1/60 s over a relay whose clock is held: the relay settles at the frame's time, then every device
    /// is serviced. Frame k's time is k and a half frames, so that no tick is due exactly at a frame's time.
    void SettleFrame()
    {
        _server->SettlePluginClock((++_heldFrames + 0.5) / 60, 5);
        ServiceAll(1.0 / 60);
    }

    bool RunUntil(const std::function<bool()>& condition, double seconds, Device* extra = nullptr)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto last = Clock::now();
        while (Clock::now() < end) {
            const auto now = Clock::now();
            ServiceAll(std::chrono::duration<double>(now - last).count(), extra);
            last = now;
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return condition();
    }

    static SendResult Spawn(Device& device, int32_t value)
    {
        TestGame::SpawnCommand command;
        command.Count = 1;
        command.Value = value;
        return device.Runner->Send(0, command);
    }

    /// Every tick that two devices both verified has one checksum.
    static void ExpectSameChecksums(const Device& a, const Device& b, size_t atLeast)
    {
        size_t common = 0;
        for (const auto& [tick, checksum] : a.Checksums) {
            auto other = b.Checksums.find(tick);
            if (other == b.Checksums.end())
                continue;
            ++common;
            ASSERT_EQ(checksum, other->second) << "tick " << tick;
        }
        EXPECT_GE(common, atLeast);
    }

    std::unique_ptr<Relay::RelayServer> _server;
    std::vector<std::unique_ptr<Device>> _devices;
    int32_t _heldFrames = 0;
};

} // namespace OnlineTest
