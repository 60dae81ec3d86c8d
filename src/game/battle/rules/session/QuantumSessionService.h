#pragma once

#include "engine/base/Event.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/session/IQuantumSessionService.h"
#include "game/battle/rules/session/SlotControlRegistry.h"
#include "relay/RelayClient.h"

#include <memory>
#include <optional>
#include <string>

class RuntimePlayer;

namespace Lockstep {
class GameDefinition;
class EventDispatcher;
} // namespace Lockstep

namespace Morvane::Template {

/// The battle scene's simulation session. It builds the match's `RuntimeConfig` through the builder of the mode,
/// adds this device's player (and in a local bot match the bot), services the runner every frame and tells the
/// scene when the session started or failed. Local sessions run on the engine's scaled time when
/// `UseScaledTime` is set (tutorial and idle), otherwise on real time. While an online session runs, a relay
/// connection that ends for any cause but this client's own logic or its quitting is raised as the local disconnect
/// of the network lifecycle channel, which the reconnect flow acts on.
class QuantumSessionService final : public Engine::Component,
                                    public IQuantumSessionService,
                                    public Relay::RelayCallbacks {
    FIELDS(QuantumSessionService)

public:
    static constexpr double StartTimeoutSeconds = 10.0;
    static constexpr double RejoinStartTimeoutSeconds = 20.0;

    Engine::Event<>& OnSessionStarted() override { return _onSessionStarted; }
    Engine::Event<std::string>& OnSessionFailed() override { return _onSessionFailed; }
    Engine::Event<int32_t, PlayerNumber>& OnLocalPlayerAdded() override { return _onLocalPlayerAdded; }
    /// Raised with the tick whose verified checksum differs from another client's.
    Engine::Event<int32_t>& OnChecksumError() noexcept { return _onChecksumError; }
    Engine::Event<>& OnGameStarted() override { return _onGameStarted; }
    Engine::Event<>& OnGameResynchronized() override { return _onGameResynchronized; }
    const std::shared_ptr<Lockstep::Runner>& Runner() const override { return _runner; }
    bool IsRunning() const override { return _runner != nullptr; }
    bool IsShuttingDown() const noexcept { return _isShuttingDown; }
    SlotControlRegistry& SlotRegistry() noexcept { return _slotRegistry; }

    Engine::Task<> StartSession(Engine::Ref<Relay::RelayClient> client, RuntimeConfigBuilder builder,
        Engine::Ref<SimulationMapData> mapData) override;
    Engine::Task<> StartLocalBotSession(
        int32_t botDifficulty, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData) override;
    Engine::Task<> StartLocalTutorialSession(
        RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData) override;
    Engine::Task<> StartLocalDungeonSession(
        int32_t dungeonIdx, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData) override;
    Engine::Task<> StartLocalIdleSession(RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData) override;
    Engine::Task<> StartLocalBalanceTestSession(
        RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData) override;
    Engine::Task<> StopSession() override;

    /// The local runner follows the engine's scaled clock (pauses and time scale) instead of real time.
    void SetUseScaledTime(bool useScaledTime) noexcept { _useScaledTime = useScaledTime; }
    bool UseScaledTime() const noexcept { return _useScaledTime; }

    /// This device's player record: the account's loadout, or the bot persona of the current bot match.
    static std::shared_ptr<RuntimePlayer> BuildLocalRuntimePlayer(bool isBot, int32_t botDifficulty);

    void OnDisconnected(Relay::DisconnectCause cause) override;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnQuit() override;

private:
    struct LocalStart {
        bool Tutorial = false;
        bool Dungeon = false;
        int32_t DungeonIdx = 0;
        bool BalanceTest = false;
        bool Idle = false;
        int32_t BotDifficulty = 0;
    };
    Engine::Task<> StartLocalAsync(
        LocalStart start, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData);
    std::shared_ptr<RuntimeConfig> BuildConfig(
        const RuntimeConfigBuilder& builder, const Engine::Ref<SimulationMapData>& mapData) const;
    void AttachRunner(std::shared_ptr<Lockstep::Runner> runner);
    void RegisterPollInput(int32_t localSlot);
    void UnregisterPollInput();
    void DetachRunner();
    void HandleLocalPlayerAdded(int32_t localSlot, int32_t enginePlayer);
    void HandleRunnerFailure(const std::string& reason);
    void ForgetConnectionCallbacks();

    Engine::Event<> _onSessionStarted;
    Engine::Event<std::string> _onSessionFailed;
    Engine::Event<int32_t, PlayerNumber> _onLocalPlayerAdded;
    Engine::Event<int32_t> _onChecksumError;
    Engine::Event<> _onGameStarted;
    Engine::Event<> _onGameResynchronized;
    std::shared_ptr<Lockstep::Runner> _runner;
    // An online runner services its relay client from construction on, also while its start is awaited.
    std::shared_ptr<Lockstep::Runner> _startingRunner;
    // ...and while its shutdown is awaited, until its client has disconnected.
    std::shared_ptr<Lockstep::Runner> _stoppingRunner;
    // The running session's runner once its service has failed: the match cannot go on, and it is serviced no more.
    const Lockstep::Runner* _failedRunner = nullptr;
    // Whether the stopping runner's service has failed once: it goes on being serviced until its client is gone.
    bool _stopFailed = false;
    Engine::Ref<Relay::RelayClient> _connectionCallbackClient;
    // The rules' draws as they stood when the session began, from which they go on when it ends.
    std::optional<Engine::Random::State> _drawsBeforeSession;
    bool _isShuttingDown = false;
    bool _useScaledTime = false;
    SlotControlRegistry _slotRegistry;
};

} // namespace Morvane::Template
