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

class IQuantumSessionService;
class SpecData_HeroDef;
class StatCalculator;

/// Registers the stat sources of the other human players of the match in the stat calculator, so that their hits
/// and displays use their own levels and bonuses: an upgrade tracker that follows their upgrade events, their hero
/// and spell levels and their bonus snapshot, read from the records they joined with.
class RemotePlayerStatRegistrar final : public Engine::Object {
public:
    static constexpr int32_t PVP_LANE_COUNT = 4;

    void Initialize(Engine::Ref<StatCalculator> statCalculator, std::shared_ptr<const SpecData_HeroDef> specHeroDef,
        Engine::Ref<IQuantumSessionService> session);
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
    void Unregister(int32_t slot);
    void HandleUpgradeChanged(const EventPlayerInGameUpgradeChanged& e);
    void HandleSlotControlChanged(const EventSlotControlModeChanged& e);

    Engine::Ref<StatCalculator> _statCalculator;
    std::shared_ptr<const SpecData_HeroDef> _specHeroDef;
    Engine::Ref<IQuantumSessionService> _session;
    std::map<int32_t, Sources> _registered;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
