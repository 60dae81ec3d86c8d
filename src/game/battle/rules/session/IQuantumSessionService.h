#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/rules/session/PlayerSlot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class RuntimeConfig;

namespace Lockstep {
class Runner;
}

namespace Relay {
class RelayClient;
}

namespace Morvane::Template {

class SimulationMapData;

/// Fills a new match configuration; the battle scene's set-up hands the builder of its mode.
using RuntimeConfigBuilder = std::function<void(RuntimeConfig&)>;

/// Starts and stops the one simulation session of the battle scene: online over the relay room for co-op and PvP,
/// or on this device alone for bot, tutorial, dungeon, idle and balance-test matches. Every start first stops the
/// previous session. Found in the scene's service locator under this interface.
class IQuantumSessionService {
public:
    /// Raised once the session runs and the local player was added.
    virtual Engine::Event<>& OnSessionStarted() = 0;
    /// Raised with the reason when a start fails.
    virtual Engine::Event<std::string>& OnSessionFailed() = 0;
    /// The running session, or null.
    virtual const std::shared_ptr<Lockstep::Runner>& Runner() const = 0;
    virtual bool IsRunning() const = 0;

    virtual Engine::Task<> StartSession(
        Engine::Ref<Relay::RelayClient> client, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
        = 0;
    virtual Engine::Task<> StartLocalBotSession(
        int32_t botDifficulty, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
        = 0;
    virtual Engine::Task<> StartLocalTutorialSession(
        RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
        = 0;
    virtual Engine::Task<> StartLocalDungeonSession(
        int32_t dungeonIdx, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
        = 0;
    virtual Engine::Task<> StartLocalIdleSession(RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
        = 0;
    virtual Engine::Task<> StartLocalBalanceTestSession(
        RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
        = 0;
    virtual Engine::Task<> StopSession() = 0;

    /// (local slot, one-based player) each time the simulation confirms a player of this device.
    virtual Engine::Event<int32_t, PlayerNumber>& OnLocalPlayerAdded() = 0;
    /// The simulation's game has started (online: the first tick arrived; local: right after the start).
    virtual Engine::Event<>& OnGameStarted() = 0;
    /// Raised when a rejoin has loaded the match's state and caught up; views re-read the state then.
    virtual Engine::Event<>& OnGameResynchronized() = 0;

protected:
    ~IQuantumSessionService() = default;
};

} // namespace Morvane::Template
