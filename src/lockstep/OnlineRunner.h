#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/base/Object.h"
#include "lockstep/OnlineProtocol.h"
#include "lockstep/Runner.h"
#include "lockstep/SessionCodec.h"
#include "lockstep/Simulator.h"
#include "relay/RelayClient.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Lockstep {

struct OnlineRunnerOptions {
    /// Verified ticks that are multiples of this are compared between clients.
    int32_t ChecksumInterval = 30;
    /// Bounds the work of one Service call while catching up (a late join, a return from the background).
    int32_t MaxTicksPerService = 300;
    /// How far past the last confirmed tick the predicted frame may run.
    int32_t MaxPredictionTicks = 12;
};

/// A session over a relay room whose "lockstep" plugin keeps the clock. The plugin numbers the ticks and puts every
/// command into one of them, the same for all, so a silent or slow client stalls nobody; this runner simulates the
/// confirmed ticks (the verified frame), and runs a predicted frame ahead of them with this device's own commands
/// that are not confirmed yet, rolling it back whenever confirmed ticks arrive. Verified checksums are compared with
/// the other clients'; a mismatch is reported with its tick.
///
/// Each client brings its own settings, and the match takes the first client's: `Config()` is that copy. A client
/// that starts late in a new match simulates from tick 0 and shows every event; a rejoining one loads a peer's
/// snapshot (or, with no peer, simulates from tick 0) and shows nothing before the present. Whatever arrives while
/// nobody services the runner waits, and is simulated, with its events, at up to `MaxTicksPerService` a call.
///
/// It services its relay client itself: call `Service` every frame from construction on. Main thread only.
class OnlineRunner final : public Runner {
public:
    OnlineRunner(std::shared_ptr<const GameDefinition> game, std::shared_ptr<const SessionCodec> codec,
        Engine::Owned<Relay::RelayClient> client, OnlineRunnerOptions options = {},
        std::shared_ptr<EventDispatcher> dispatcher = nullptr);
    ~OnlineRunner() override;

    /// Joins the match of the client's current room with these settings; ends once this client has caught up with
    /// the present. Fails when the client is in no room, when the plugin refuses, with the error of a `Service` that
    /// fails meanwhile (which that call then keeps to itself), or after `timeoutSeconds` of servicing; ends cancelled
    /// with the token.
    Engine::Task<> StartAsync(std::shared_ptr<const SessionConfig> config, bool rejoin, double timeoutSeconds,
        Engine::CancellationToken token = {});

    bool IsRunning() const override { return _running && _connected; }
    bool IsOnline() const override { return true; }
    const Frame* Verified() const override { return _simulator ? _verified.get() : nullptr; }
    const Frame* Predicted() const override;
    void Service(double seconds) override;
    /// Stops the session and disconnects the relay client.
    void Shutdown() override;
    /// Stops the session; ends once the relay client is disconnected.
    Engine::Task<> ShutdownAsync();
    /// Asks the plugin for a player; it joins at a tick of the plugin's choosing, under the lowest free number, and
    /// `OnLocalPlayerAdded` confirms it later. A client that comes back gets its old number again.
    bool AddPlayer(int32_t localSlot, std::shared_ptr<const PlayerData> data) override;

    /// The match's settings, once the session has begun.
    const SessionConfig* Config() const { return _config.get(); }
    Relay::RelayClient& Client() const { return *_client; }
    /// Milliseconds, as the relay client measures it.
    int32_t RoundTripTime() const { return _client->RoundTripTime(); }
    /// The players a relay actor brought into the match, also after it left.
    std::vector<int32_t> PlayersOfActor(int32_t actor) const;
    /// The relay actor that brought a player in; 0 for none.
    int32_t ActorOfPlayer(int32_t player) const;

    /// The session runs: the first start caught up with the present.
    std::function<void()> OnGameStarted;
    /// A rejoin loaded the match's state and caught up; views rebuild from the state now.
    std::function<void()> OnResynchronized;
    /// The plugin refused this client; the session cannot go on.
    std::function<void(const std::string&)> OnPluginDisconnect;

protected:
    const GameDefinition& Game() const override { return *_game; }
    void OnCommandQueued(int32_t localSlot) override;

private:
    class Inbox;
    struct PendingCommand {
        uint32_t Sequence;
        std::shared_ptr<const Command> Value;
    };

    void ServiceSession(double seconds);
    void Handle(Online::Message& message);
    void HandleWelcome(Online::Message& message);
    void HandleChecksum(int32_t tick, uint64_t remote);
    void StepVerified();
    void Predict();
    void FailStart(const std::string& reason);
    void SendToPlugin(const Online::Message& message);
    int32_t LocalActor() const;

    std::shared_ptr<const GameDefinition> _game;
    std::shared_ptr<const SessionCodec> _codec;
    Engine::Owned<Relay::RelayClient> _client;
    Engine::Owned<Inbox> _inbox;
    OnlineRunnerOptions _options;

    std::shared_ptr<const SessionConfig> _config;
    std::unique_ptr<Simulator> _simulator;
    std::unique_ptr<Frame> _verified;
    std::unique_ptr<Frame> _predicted;
    bool _predictionDirty = true;
    EventSink _events;
    EventDelivery _delivery;

    std::optional<Engine::CompletionSource<>> _start;
    Engine::CancellationToken _startToken;
    double _startDeadline = 0;
    bool _rejoin = false;
    bool _running = false;
    bool _connected = true;
    double _elapsed = 0;
    double _lastTicksAt = 0;

    int32_t _confirmedTick = 0;
    int32_t _presentTick = 0; // the plugin's tick when this client was welcomed
    int32_t _silentThrough = -1; // ticks up to here show no events
    std::map<int32_t, std::vector<Online::Entry>> _entries;
    std::array<int32_t, Frame::MaxPlayers> _actorOfPlayer {};
    std::array<std::deque<PendingCommand>, MaxLocalSlots> _pending;
    std::array<uint32_t, MaxLocalSlots> _nextSequence {};
    uint32_t _pendingAdds = 0; // local slots
    std::map<int32_t, uint64_t> _ownChecksums;
    std::map<int32_t, std::vector<uint64_t>> _remoteChecksums;
};

} // namespace Lockstep
