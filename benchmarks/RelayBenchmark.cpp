// The relay under battle load: rooms of four clients that each send a frame batch every 0.05 s through the lockstep
// plugin, which ticks 30 times a second. Prints
//   relay_cpu_share        the share of one core the relay's thread takes for 100 rooms whose batches carry 16 hits
//                          (on loopback the thread also pays for delivering its datagrams)
//   relay_kbps_per_client  what one client downloads (datagram payloads with the transport's headers) in the
//                          simulation benchmark's match: a full damage batch of 128 hits from each player

#include "engine/base/Log.h"
#include "lockstep/OnlineProtocol.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"
#include "simulation/MatchDefinition.h"
#include "simulation/commands/FrameBatchCommand.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Main measures 1 room and 100 rooms, so a run has 4 or 400 clients, all serviced from the main
// thread.
constexpr int32_t PlayersPerRoom = 4;
constexpr double BatchSeconds = 0.05;
/// A battle's batch: as many hits as a batch carries unit operations at most, 320 a second from each player.
constexpr int32_t BattleDamageEntries = 16;

// DamageCount and the number of pushed entries stay equal, since both come from `entries`. The
// content depends only on the index, so equal counts give equal bytes.
std::vector<std::byte> DamageBatch(int32_t entries)
{
    FrameBatchCommand batch;
    batch.DamageCount = entries;
    for (int32_t i = 0; i < batch.DamageCount; ++i) {
        FrameBatchCommand::DamageEntry entry;
        // The second number cycles through 1, 2, 3: entry 4 targets { 104, 2 }.
        entry.Target = { 100 + i, 1 + i % 3 };
        entry.Damage = Lockstep::Fixed::FromInt(1200 + i * 7);
        entry.IsCritical = i % 5 == 0;
        entry.HitPosition = { Lockstep::Fixed::FromInt(i % 9), Lockstep::Fixed::FromInt(i % 13) };
        entry.AttackerPlayerIndex = -1;
        entry.AttackerEntity = { 7, 1 };
        batch.Damages.push_back(entry);
    }
    // The definition is built just for its command table. No match is simulated here.
    MatchDefinition match;
    return match.Commands().Encode(batch);
}

// One run fills both figures, and main prints one of them from each run.
struct Measured {
    double CpuShare = 0;
    double KbpsPerClient = 0;
};

// The clients make progress on the calling thread through Service, so waiting for a task means
// servicing all of them in turn. `done` is asked first: a condition that already holds returns
// without servicing anyone. Passing the deadline throws, which main turns into exit code 1.
void ServiceUntil(
    std::vector<Engine::Owned<Relay::RelayClient>>& clients, const std::function<bool()>& done, double seconds)
{
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > end)
            throw std::runtime_error("the relay did not answer in time");
        for (auto& client : clients)
            client->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The phases build on each other: connect, join, start the plugin, settle, measure, disconnect.
// Only the traffic between the two counter readings enters the figures.
Measured Run(Relay::RelayServer& server, int32_t rooms, int32_t entries, double seconds)
{
    std::vector<Engine::Owned<Relay::RelayClient>> clients;
    for (int32_t i = 0; i < rooms * PlayersPerRoom; ++i) {
        Relay::ClientSettings settings;
        settings.Port = server.Port();
        settings.Password = "bench";
        settings.AppVersion = "bench";
        // User ids are distinct within a run; the next run on the same server starts again at
        // player-0.
        settings.UserId = "player-" + std::to_string(i);
        settings.ConnectTimeoutSeconds = 30;
        settings.OperationTimeoutSeconds = 30;
        clients.push_back(Engine::New<Relay::RelayClient>(settings));
    }
    std::vector<Engine::Task<Relay::OperationResult>> pending;
    for (auto& client : clients)
        pending.push_back(client->ConnectAsync());
    // The lambda holds `pending` by reference, so it serves the connects first and the joins
    // later. It is true for an empty list, so the tasks have to be pushed before it is asked.
    const auto allDone = [&] {
        for (const auto& task : pending)
            if (!task.IsDone())
                return false;
        return true;
    };
    ServiceUntil(clients, allDone, 60);
    // The finished connect tasks go, and from here allDone speaks of joins alone.
    pending.clear();
    for (size_t i = 0; i < clients.size(); ++i) {
        Relay::RoomOptions options;
        options.MaxPlayers = PlayersPerRoom;
        options.Plugin = "lockstep";
        // Integer division groups the clients: 0 to 3 share room-0, 4 to 7 share room-1.
        pending.push_back(clients[i]->JoinOrCreateRoomAsync("room-" + std::to_string(i / PlayersPerRoom), options));
        // The first of each room creates it before the others ask.
        if (i % PlayersPerRoom == 0)
            ServiceUntil(clients, allDone, 30);
    }
    ServiceUntil(clients, allDone, 60);
    // Each client sends Start before AddPlayer. The 64 bytes are filler that stands in for player
    // data.
    for (auto& client : clients) {
        Lockstep::Online::Message start;
        start.Type = Lockstep::Online::MessageType::Start;
        client->SendPluginMessage(Lockstep::Online::Encode(start));
        Lockstep::Online::Message add;
        add.Type = Lockstep::Online::MessageType::AddPlayer;
        add.Bytes = std::vector<std::byte>(64, std::byte(1));
        client->SendPluginMessage(Lockstep::Online::Encode(add));
    }
    // A clock serves as the condition here: the clients are serviced for one second, well under
    // the limit of 5, so that the start-up traffic dies down before the counters are read.
    const auto settle = Clock::now() + std::chrono::seconds(1);
    ServiceUntil(clients, [&] { return Clock::now() > settle; }, 5);

    // Encoded once, outside the measured loop; the clients all send the same payload.
    const auto batch = DamageBatch(entries);
    // The counters run on from the connecting and joining, so their values here are subtracted
    // later.
    const double cpuBefore = server.CpuSeconds();
    uint64_t bytesBefore = 0;
    for (auto& client : clients)
        bytesBefore += client->BytesReceived();
    const auto begin = Clock::now();
    // The first batch is due at once, so a 10 s run has room for 200 rounds of batches.
    auto nextBatch = begin;
    uint32_t sequence = 0;
    while (Clock::now() - begin < std::chrono::duration<double>(seconds)) {
        if (Clock::now() >= nextBatch) {
            // The clients send in step, so one number serves them all. The first batch has
            // sequence 1.
            ++sequence;
            Lockstep::Online::Message command;
            command.Type = Lockstep::Online::MessageType::Command;
            command.Sequence = sequence;
            command.Bytes = batch;
            const auto bytes = Lockstep::Online::Encode(command);
            for (auto& client : clients)
                client->SendPluginMessage(bytes);
            // The next time is counted from the planned one, not from now. A late pass therefore
            // does not lower the rate: missed batches follow one per pass until the schedule is
            // caught up.
            nextBatch += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(BatchSeconds));
        }
        for (auto& client : clients)
            client->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last pass can overrun `seconds`, so both figures are divided by the time that really
    // passed.
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    uint64_t bytesAfter = 0;
    for (auto& client : clients)
        bytesAfter += client->BytesReceived();
    Measured measured;
    // 2.5 CPU seconds over 10 s of wall time give 0.25.
    measured.CpuShare = (server.CpuSeconds() - cpuBefore) / wall;
    // Bytes to kilobits, per second, per client: 5,000,000 bytes for 4 clients in 10 s are 40,000
    // kilobits, so 1000 kbps each.
    measured.KbpsPerClient = double(bytesAfter - bytesBefore) * 8 / 1000 / wall / double(clients.size());
    for (auto& client : clients)
        client->DisconnectAsync().Forget();
    // Nobody waits for the disconnect tasks, but they need servicing to get out. The next run uses
    // the same room names and user ids, so these 300 ms come before the clients are destroyed.
    const auto close = Clock::now() + std::chrono::milliseconds(300);
    ServiceUntil(clients, [&] { return Clock::now() > close; }, 5);
    return measured;
}

} // namespace

// Without an argument both figures are measured. A name that belongs to another benchmark ends
// with 0 and no output, before a server is started.
int main(int argc, char** argv)
{
    const std::string wanted = argc > 1 ? argv[1] : "";
    if (!wanted.empty() && wanted != "relay_cpu_share" && wanted != "relay_kbps_per_client")
        return 0;
    try {
        Engine::Log::SetMinimumLevel(Engine::Log::Level::Warning);
        Relay::RelayServerSettings settings;
        settings.Password = "bench";
        Relay::RelayServer server(settings);
        // Run asks the server for its port, so the server has to be started first. Both runs share
        // it, one after the other.
        server.Start();
        if (wanted.empty() || wanted == "relay_kbps_per_client")
            std::printf(
                "relay_kbps_per_client %.1f\n", Run(server, 1, FrameBatchCommand::MAX_ENTRY_COUNT, 10).KbpsPerClient);
        if (wanted.empty() || wanted == "relay_cpu_share")
            std::printf("relay_cpu_share %.3f\n", Run(server, 100, BattleDamageEntries, 10).CpuShare);
    } catch (const std::exception& error) {
        // Errors go to stderr, which leaves stdout to the figures.
        std::fprintf(stderr, "bench-RelayBenchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
