/*
 * Runs a real relay server and any number of clients in one process, with the test's own thread
 * driving the clients. The fixture starts the server before each test and owns every client made
 * through it. Results and callbacks reach a client while it is serviced, so a test waits by
 * pumping the whole client list through Await or RunUntil, not by blocking on a task. Recorders
 * turn callbacks into short strings and lists that a test can compare as a whole, order included.
 */
#pragma once

// A relay on a loopback port and clients that meet through it, serviced until their operations end.

#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <thread>

namespace RelayTest {

using namespace Relay;

/// How many times the thread of this name has gone to sleep (and so woken) so far: the kernel's count of its voluntary
/// context switches.
inline uint64_t ThreadWakes(const std::string& threadName)
{
    // The kernel keeps at most 15 characters of a thread's name in comm, so a longer name would
    // match nothing here. If several threads share the name, the first one listed is counted.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != threadName)
            continue;
        std::ifstream status(task.path() / "status");
        // The prefix test passes over the similar "nonvoluntary_ctxt_switches:" line. From
        // "voluntary_ctxt_switches: 42" the part after the colon is parsed, and stoull skips the
        // blank before 42.
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                return std::stoull(line.substr(line.find(':') + 1));
    }
    ADD_FAILURE() << "no thread named " << threadName;
    return 0;
}

/// Records what a client tells its targets.
class Recorder final : public Engine::Object, public RelayCallbacks {
public:
    void OnPlayerEnteredRoom(const PlayerInfo& p) override
    {
        Log.push_back("entered " + std::to_string(p.ActorNumber));
    }
    void OnPlayerLeftRoom(const PlayerInfo& p) override
    {
        // One callback reports both kinds of departure: "inactive 1" means actor 1 still holds its
        // seat, "left 1" means the seat is gone.
        Log.push_back(std::string(p.IsInactive ? "inactive " : "left ") + std::to_string(p.ActorNumber));
    }
    void OnMasterClientSwitched(const PlayerInfo& p) override
    {
        Log.push_back("master " + std::to_string(p.ActorNumber));
    }
    void OnRoomPropertiesUpdate(const Properties& changed) override
    {
        // Joins the keys in the order Properties yields them, without values, as in "room
        // pvpstart,pvpactors".
        std::string keys;
        for (const auto& [key, _] : changed)
            keys += (keys.empty() ? "" : ",") + key;
        Log.push_back("room " + keys);
    }
    void OnPlayerPropertiesUpdate(const PlayerInfo& p, const Properties& changed) override
    {
        Log.push_back("player " + std::to_string(p.ActorNumber) + " " + std::to_string(changed.size()));
    }
    void OnEvent(const RelayEvent& e) override { Events.push_back(e); }
    // Counts only updates that carry at least one room; an empty list leaves the count as it is.
    void OnRoomListUpdate(const std::vector<RoomListEntry>& rooms) override { Lists += int(rooms.size() > 0); }
    void OnDisconnected(DisconnectCause cause) override { Causes.push_back(cause); }
    void OnCustomAuthenticationFailed(const std::string& message) override { Log.push_back("auth " + message); }

    std::vector<std::string> Log;
    std::vector<RelayEvent> Events;
    std::vector<DisconnectCause> Causes;
    int Lists = 0;
};

class RelayFixture : public ::testing::Test {
protected:
    static constexpr const char* Password = "correct horse";

    void SetUp() override
    {
        RelayServerSettings settings;
        settings.Password = Password;
        // Runs after the password is set and before the server is built, so an override can change
        // any setting and still take effect.
        ConfigureServer(settings);
        _server = std::make_unique<RelayServer>(settings);
        _server->Start();
    }
    void TearDown() override
    {
        // The clients go first, while the server still runs. References returned by NewClient and
        // Connect end here.
        _clients.clear();
        _server.reset();
    }
    virtual void ConfigureServer(RelayServerSettings&) { }

    ClientSettings SettingsFor(std::string userId, std::string appVersion = "1.0-live")
    {
        ClientSettings settings;
        // Reads the port from the running server, so this works only after SetUp.
        settings.Port = _server->Port();
        settings.Password = Password;
        settings.AppVersion = std::move(appVersion);
        settings.UserId = std::move(userId);
        return settings;
    }

    // The returned reference names the client and not its slot in the list, so it outlives later
    // additions to the list. The client is not connected yet.
    RelayClient& NewClient(ClientSettings settings)
    {
        _clients.push_back(Engine::New<RelayClient>(std::move(settings)));
        return *_clients.back();
    }

    /// A connected client.
    RelayClient& Connect(std::string userId, std::string appVersion = "1.0-live")
    {
        RelayClient& client = NewClient(SettingsFor(std::move(userId), std::move(appVersion)));
        // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value;
        // the test goes on with an unconnected client if this fails.
        const auto result = Await(client.ConnectAsync());
        EXPECT_TRUE(result.Ok()) << result.Message;
        return client;
    }

    void ServiceAll()
    {
        // A callback run from here must not add a client, since growing the vector would
        // invalidate this loop.
        for (auto& client : _clients)
            if (client)
                client->Service();
    }

    // On timeout the test is marked failed and a made-up OperationTimeout result is returned, so
    // callers can read a code without touching an unfinished task. Other clients are serviced
    // during the wait too.
    template <typename T> T Await(const Engine::Task<T>& task, double seconds = 5)
    {
        RunUntil([&] { return task.IsDone(); }, seconds);
        EXPECT_TRUE(task.IsDone()) << "the operation did not end in time";
        if constexpr (!std::is_void_v<T>)
            return task.IsDone() ? task.Result() : T { ErrorCode::OperationTimeout, "test gave up" };
    }

    /// Services every client until the condition holds or the time is up; the condition's last value.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            ServiceAll();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more round after the deadline, so even a limit of zero seconds services once and
        // checks once.
        ServiceAll();
        return condition();
    }

    /// Services for a while, for things that must not happen.
    void RunFor(double seconds)
    {
        RunUntil([] { return false; }, seconds);
    }

    Engine::Owned<Recorder> Record(RelayClient& client)
    {
        auto recorder = Engine::New<Recorder>();
        // Only what happens from here on is recorded; earlier callbacks are not replayed.
        client.AddCallbackTarget(Engine::Ref<RelayCallbacks>(recorder.Get(), recorder.Get()));
        _recorders.push_back(recorder);
        return recorder;
    }

    static RoomOptions Options(int32_t maxPlayers, Properties properties = {})
    {
        RoomOptions options;
        options.MaxPlayers = maxPlayers;
        options.CustomProperties = std::move(properties);
        // These are the keys a lobby listing shows; a room property under another key stays out of
        // it.
        options.LobbyProperties = { "diff", "MatchInProgress" };
        return options;
    }

    /// The host creates the room "room" and the guests join it in turn; a step that fails ends the test when the call
    /// is wrapped in `ASSERT_NO_FATAL_FAILURE`.
    void ShareRoom(RelayClient& host, std::initializer_list<RelayClient*> guests, RoomOptions options = Options(4))
    {
        // Joining one after another fixes the actor numbers: the host is 1, the first guest 2, the
        // next 3. On return the host may not have heard of the last guest yet.
        ASSERT_TRUE(Await(host.CreateRoomAsync("room", std::move(options))).Ok());
        for (RelayClient* guest : guests)
            ASSERT_TRUE(Await(guest->JoinRoomAsync("room")).Ok());
    }

    std::unique_ptr<RelayServer> _server;
    std::vector<Engine::Owned<RelayClient>> _clients;
    std::vector<Engine::Owned<Recorder>> _recorders;
};

} // namespace RelayTest
