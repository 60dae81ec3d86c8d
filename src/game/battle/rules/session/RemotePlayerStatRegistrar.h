#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/stats/RemotePlayerStatProvider.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"
#include "game/battle/rules/stats/SlotUpgradeLevelTracker.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct EventPlayerAddedEvent;
struct EventPlayerInGameUpgradeChanged;
struct EventSlotControlModeChanged;

namespace Morvane::Template {

struct BotProfileResolver;
class IQuantumSessionService;
class PvpBotOwnerStore;
class PvpBotSlotSourceBinder;
class SpecData_HeroDef;
class StatCalculator;

/// Registers the stat sources of the other human players of the match in the stat calculator, so that their hits
/// and displays use their own levels and bonuses: an upgrade tracker that follows their upgrade events, their hero
/// and spell levels and their bonus snapshot, read from the records they joined with. In PvP it also binds every bot
/// lane to the recorded player it replays, or to the persona the match seed gives it, and binds it again when the
/// lane's recorded owner is known.
class RemotePlayerStatRegistrar final : public Engine::Object {
public:
    static constexpr int32_t PVP_LANE_COUNT = 4;

    /// Without a bot profile resolver (logged) PvP bot lanes bind without personas.
    void Initialize(Engine::Ref<StatCalculator> statCalculator, std::shared_ptr<const SpecData_HeroDef> specHeroDef,
        Engine::Ref<IQuantumSessionService> session, std::shared_ptr<const BotProfileResolver> botProfileResolver,
        Engine::Ref<PvpBotOwnerStore> pvpBotOwnerStore);
    ~RemotePlayerStatRegistrar() override;
    void Dispose();

    /// Registers every player of the running game that is not this device's.
    void HandleGameStarted();
    bool IsRegistered(int32_t slot) const { return _registered.contains(slot); }

private:
    struct Sources {
        Engine::Owned<SlotUpgradeLevelTracker> upgrades;
        Engine::Owned<RemotePlayerStatProvider> levels;
        Engine::Owned<RemoteSlotBonusSource> bonus;
    };
    void TryRegisterPlayer(int32_t slot);
    void TryRegisterPvpBotLane(int32_t lane);
    void HandleOwnerStateChanged(const int32_t& lane);
    void Unregister(int32_t slot);
    void HandleUpgradeChanged(const EventPlayerInGameUpgradeChanged& e);
    void HandleSlotControlChanged(const EventSlotControlModeChanged& e);

    Engine::Ref<StatCalculator> _statCalculator;
    std::shared_ptr<const SpecData_HeroDef> _specHeroDef;
    Engine::Ref<IQuantumSessionService> _session;
    std::map<int32_t, Sources> _registered;
    Engine::Ref<PvpBotOwnerStore> _pvpBotOwnerStore;
    std::shared_ptr<PvpBotSlotSourceBinder> _pvpBotSlotBinder;
    int32_t _pvpBotSeed = 0;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
